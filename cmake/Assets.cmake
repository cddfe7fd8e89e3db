# Turning the sources in assets/ into res/: pictures, skeletons, placeholders,
# fonts and the manifest check. Every output has its own build command, so a
# build redoes only what changed. Used by assets/CMakeLists.txt.
include_guard(GLOBAL)

# The outside programs the pipeline runs; a clear stop at configure time beats
# a failure halfway through the build.
function(halvern_require_asset_programs)
  if(HALVERN_RSVG_CONVERT AND NOT EXISTS "${HALVERN_RSVG_CONVERT}")
    unset(HALVERN_RSVG_CONVERT CACHE)  # uninstalled since the last configure
  endif()
  find_program(HALVERN_RSVG_CONVERT rsvg-convert)
  if(NOT HALVERN_RSVG_CONVERT)
    message(FATAL_ERROR
      "rsvg-convert was not found. It renders the SVG art into res/: install Debian's "
      "librsvg2-bin (scripts/install-deps.sh does), or configure with -DHALVERN_BUILD_ASSETS=OFF.")
  endif()
  # Debian's own interpreter when there is one, so every machine runs the rigs alike.
  if(NOT Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
  endif()
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR
      "python3 was not found. It runs the skeleton rigs (assets/spine/*/*/rig.py): install "
      "Debian's python3 (scripts/install-deps.sh does), or configure with -DHALVERN_BUILD_ASSETS=OFF.")
  endif()
  set(Python3_EXECUTABLE "${Python3_EXECUTABLE}" PARENT_SCOPE)
endfunction()

# halvern_manifest_pictures(MANIFEST PICTURES_VAR)
# The picture paths of the manifest: every .png that is not a skeleton page.
function(halvern_manifest_pictures manifest out_var)
  file(STRINGS "${manifest}" lines)
  set(pictures "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^#" OR line STREQUAL "" OR line MATCHES "^spine/")
      continue()
    endif()
    if(line MATCHES "\\.png$")
      list(APPEND pictures "${line}")
    endif()
  endforeach()
  set(${out_var} "${pictures}" PARENT_SCOPE)
endfunction()

# The three outputs of one picture, SD, HD, HDR, for the runtime path `name.png`.
function(_halvern_class_outputs res_dir name out_var)
  set(${out_var} "${res_dir}/SD/${name}.png" "${res_dir}/HD/${name}.png"
      "${res_dir}/HDR/${name}.png" PARENT_SCOPE)
endfunction()

# halvern_add_pictures(PICTURES_DIR RES_DIR MANIFEST PLACEHOLDER_LIST OUTPUTS_VAR)
# One command per SVG under PICTURES_DIR rendering its three classes, and one
# per manifest picture without an SVG writing its placeholder. The placeholder
# list goes to PLACEHOLDER_LIST for the manifest check to report.
function(halvern_add_pictures pictures_dir res_dir manifest placeholder_list out_var)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${pictures_dir}" "${pictures_dir}/*.svg")
  list(SORT sources)
  halvern_manifest_pictures("${manifest}" wanted)
  list(LENGTH sources source_count)
  set(outputs "")
  set(drawn "")
  set(index 0)
  foreach(source IN LISTS sources)
    math(EXPR index "${index} + 1")
    string(REGEX REPLACE "\\.svg$" "" name "${source}")
    list(APPEND drawn "${name}.png")
    if(NOT "${name}.png" IN_LIST wanted)
      message(WARNING "assets/pictures/${source} is not a picture the game loads "
                      "(no ${name}.png in assets/manifest.txt): check its name")
    endif()
    _halvern_class_outputs("${res_dir}" "${name}" outs)
    add_custom_command(OUTPUT ${outs}
      COMMAND halvern-raster --rsvg "${HALVERN_RSVG_CONVERT}" "${pictures_dir}/${source}" ${outs}
      DEPENDS "${pictures_dir}/${source}" halvern-raster
      COMMENT "picture ${index}/${source_count} ${name}"
      VERBATIM)
    list(APPEND outputs ${outs})
  endforeach()

  set(placeholders "")
  foreach(picture IN LISTS wanted)
    if(picture IN_LIST drawn)
      continue()
    endif()
    list(APPEND placeholders "${picture}")
    string(REGEX REPLACE "\\.png$" "" name "${picture}")
    _halvern_class_outputs("${res_dir}" "${name}" outs)
    add_custom_command(OUTPUT ${outs}
      COMMAND halvern-placeholder "${picture}" ${outs}
      DEPENDS halvern-placeholder
      COMMENT "placeholder ${name}"
      VERBATIM)
    list(APPEND outputs ${outs})
  endforeach()
  list(LENGTH wanted wanted_count)
  list(LENGTH placeholders placeholder_count)
  list(JOIN placeholders "\n" placeholder_text)
  if(placeholder_count GREATER 0)
    string(APPEND placeholder_text "\n")
  endif()
  file(CONFIGURE OUTPUT "${placeholder_list}" CONTENT "${placeholder_text}" @ONLY)
  message(STATUS "Assets: ${source_count} pictures drawn, ${placeholder_count} of "
                 "${wanted_count} manifest pictures still placeholders")
  set(${out_var} "${outputs}" PARENT_SCOPE)
endfunction()

# halvern_add_skeleton(FOLDER DIR NAME RES_DIR OUTPUTS_VAR)
# A skeleton folder assets/spine/DIR/NAME/: its JSON from rig.py (or NAME.json),
# checked against its regions, copied to every class; its regions rendered per
# class and packed by our packer into NAME-sd/-hd/-hdr .png and .atlas.
function(halvern_add_skeleton folder dir name res_dir out_var)
  set(base "spine/${dir}/${name}")
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${base}")
  file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS "${folder}/*")
  # Rigs may share helper modules anywhere under assets/spine.
  file(GLOB_RECURSE shared_python CONFIGURE_DEPENDS "${HALVERN_SPINE_SOURCES}/*.py")
  list(FILTER folder_files EXCLUDE REGEX "/__pycache__/|\\.pyc$")
  if(EXISTS "${folder}/rig.py")
    set(make_json
      COMMAND "${CMAKE_COMMAND}" -E env PYTHONDONTWRITEBYTECODE=1
              "${Python3_EXECUTABLE}" "${folder}/rig.py" "${work}/${name}.json")
  else()
    set(make_json COMMAND "${CMAKE_COMMAND}" -E copy "${folder}/${name}.json" "${work}/${name}.json")
  endif()
  set(json_outputs "")
  set(copies "")
  foreach(class IN ITEMS SD HD HDR)
    list(APPEND json_outputs "${res_dir}/${class}/${base}.json")
    list(APPEND copies COMMAND "${CMAKE_COMMAND}" -E copy "${work}/${name}.json"
                               "${res_dir}/${class}/${base}.json")
  endforeach()
  add_custom_command(OUTPUT ${json_outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${work}"
    ${make_json}
    COMMAND halvern-spine-check "${work}/${name}.json" "${folder}/regions"
    ${copies}
    DEPENDS ${folder_files} ${shared_python} halvern-spine-check
    WORKING_DIRECTORY "${folder}"
    COMMENT "skeleton ${base}: JSON"
    VERBATIM)
  set(outputs ${json_outputs})

  file(GLOB_RECURSE regions CONFIGURE_DEPENDS RELATIVE "${folder}/regions" "${folder}/regions/*.svg")
  list(SORT regions)
  foreach(class IN ITEMS SD HD HDR)
    set(list_${class} "")
    set(pngs_${class} "")
  endforeach()
  foreach(region IN LISTS regions)
    string(REGEX REPLACE "\\.svg$" "" region_name "${region}")
    set(outs "")
    foreach(class IN ITEMS SD HD HDR)
      set(png "${work}/${class}/${region_name}.png")
      list(APPEND outs "${png}")
      list(APPEND pngs_${class} "${png}")
      string(APPEND list_${class} "${region_name}\t${png}\n")
    endforeach()
    add_custom_command(OUTPUT ${outs}
      COMMAND halvern-raster --rsvg "${HALVERN_RSVG_CONVERT}" "${folder}/regions/${region}" ${outs}
      DEPENDS "${folder}/regions/${region}" halvern-raster
      COMMENT "skeleton ${base}: region ${region_name}"
      VERBATIM)
  endforeach()

  foreach(pair IN ITEMS SD:sd HD:hd HDR:hdr)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 class)
    list(GET pair 1 suffix)
    set(list_file "${work}/regions-${class}.txt")
    file(CONFIGURE OUTPUT "${list_file}" CONTENT "${list_${class}}" @ONLY)
    set(page "${res_dir}/${class}/${base}-${suffix}.png")
    set(atlas "${res_dir}/${class}/${base}-${suffix}.atlas")
    add_custom_command(OUTPUT "${page}" "${atlas}"
      COMMAND halvern-pack "${list_file}" "${page}" "${atlas}"
      DEPENDS ${pngs_${class}} "${list_file}" halvern-pack
      COMMENT "skeleton ${base}: ${class} atlas"
      VERBATIM)
    list(APPEND outputs "${page}" "${atlas}")
  endforeach()
  set(${out_var} "${outputs}" PARENT_SCOPE)
endfunction()

# halvern_add_skeletons(SPINE_DIR RES_DIR OUTPUTS_VAR): every SPINE_DIR/DIR/NAME/
# holding a rig.py or a NAME.json.
function(halvern_add_skeletons spine_dir res_dir out_var)
  set(HALVERN_SPINE_SOURCES "${spine_dir}")
  file(GLOB candidates LIST_DIRECTORIES true CONFIGURE_DEPENDS "${spine_dir}/*/*")
  list(SORT candidates)
  set(outputs "")
  set(count 0)
  foreach(folder IN LISTS candidates)
    if(NOT IS_DIRECTORY "${folder}")
      continue()
    endif()
    get_filename_component(name "${folder}" NAME)
    get_filename_component(parent "${folder}" DIRECTORY)
    get_filename_component(dir "${parent}" NAME)
    if(NOT EXISTS "${folder}/rig.py" AND NOT EXISTS "${folder}/${name}.json")
      continue()
    endif()
    halvern_add_skeleton("${folder}" "${dir}" "${name}" "${res_dir}" outs)
    list(APPEND outputs ${outs})
    math(EXPR count "${count} + 1")
  endforeach()
  message(STATUS "Assets: ${count} skeletons")
  set(${out_var} "${outputs}" PARENT_SCOPE)
endfunction()

# halvern_find_font(FACE PACKAGE FILE_VAR): the file of a fontconfig FACE
# ("Family:style=Style"), found with fc-match; a face that is not installed stops
# the configuration, naming PACKAGE (fc-match itself would answer with a fallback).
function(halvern_find_font face package out_var)
  find_program(HALVERN_FC_MATCH fc-match)
  if(NOT HALVERN_FC_MATCH)
    message(FATAL_ERROR "fc-match was not found. It finds the game's fonts: install fontconfig "
                        "(scripts/install-deps.sh does).")
  endif()
  if(NOT face MATCHES "^([^:]+):style=(.+)$")
    message(FATAL_ERROR "Font face \"${face}\" is not \"Family:style=Style\"")
  endif()
  set(family "${CMAKE_MATCH_1}")
  set(style "${CMAKE_MATCH_2}")
  execute_process(COMMAND "${HALVERN_FC_MATCH}" --format "%{file}\n%{family}\n%{style}\n" "${face}"
    OUTPUT_VARIABLE answer RESULT_VARIABLE failed)
  string(REPLACE "\n" ";" answer "${answer}")
  list(LENGTH answer count)
  if(failed OR count LESS 3)
    message(FATAL_ERROR "fc-match could not look for the font ${face}")
  endif()
  list(GET answer 0 file)
  list(GET answer 1 families)
  list(GET answer 2 styles)
  string(REPLACE "," ";" families "${families}")
  string(REPLACE "," ";" styles "${styles}")
  if(NOT family IN_LIST families OR NOT style IN_LIST styles OR NOT EXISTS "${file}")
    message(FATAL_ERROR "The font ${family} ${style} is not installed (fontconfig offers ${file} instead): "
                        "install ${package} or your system's package of that face (scripts/install-deps.sh "
                        "installs Debian's).")
  endif()
  set(${out_var} "${file}" PARENT_SCOPE)
endfunction()

# halvern_add_fonts(TABLE RES_DIR OUTPUTS_VAR): copies each font of TABLE (lines
# "NAME.ttf PACKAGE Family:style=Style") from where fontconfig finds its face into
# RES_DIR/fonts/NAME.ttf. Sets HALVERN_FONT_FILES (NAME.ttf=SYSTEM_FILE pairs) and
# HALVERN_FONT_PACKAGES for the installation.
function(halvern_add_fonts table res_dir out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" lines)
  set(outputs "")
  set(files "")
  set(packages "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+([^ \t].*[^ \t])[ \t]*$")
      message(FATAL_ERROR "${table}: expected \"NAME.ttf PACKAGE Family:style=Style\", got \"${line}\"")
    endif()
    set(font "${CMAKE_MATCH_1}")
    set(package "${CMAKE_MATCH_2}")
    halvern_find_font("${CMAKE_MATCH_3}" "${package}" system_path)
    message(STATUS "Font fonts/${font}: ${system_path}")
    set(out "${res_dir}/fonts/${font}")
    add_custom_command(OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${system_path}" "${out}"
      DEPENDS "${system_path}" "${table}"
      COMMENT "font fonts/${font}"
      VERBATIM)
    list(APPEND outputs "${out}")
    list(APPEND files "${font}=${system_path}")
    list(APPEND packages "${package}")
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(HALVERN_FONT_FILES "${files}" PARENT_SCOPE)
  set(HALVERN_FONT_PACKAGES "${packages}" PARENT_SCOPE)
  set(${out_var} "${outputs}" PARENT_SCOPE)
endfunction()
