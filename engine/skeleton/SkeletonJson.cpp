/*
 * Turns the text of a skeleton JSON file into shared SkeletonData, with attachments already placed
 * against the atlas. The sections are read in order of dependence, since later ones name bones,
 * slots and events by text and store their indexes. Nothing throws on bad content: the first fault
 * is remembered, the readers stop at their next check, and the caller gets null and one log line
 * instead of half-filled data. Pictures that cannot be drawn are not faults; they are logged and
 * stay in their skin undrawable.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/skeleton/FileText.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// Positions, angles, scales and times beyond this are damage, not art.
constexpr double kLargestValue = 1e6;

const Json* member(const Json& object, const char* key) {
    // A value that is not an object has no members here, because RapidJSON's own lookup demands an
    // object. A member holding JSON null is still returned, so callers test for that separately.
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

int hexDigit(char c) {
    // -1 marks a character that is no hex digit; parseColor() rejects the whole text on it.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbb" or "rrggbbaa".
bool parseColor(std::string_view text, SkeletonColor& color) {
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1 for the six-digit form. "ff8000" gives 1, 128 / 255 = 0.502, 0 and alpha
    // 1.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        parts[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only once all digits are valid, so a bad text leaves the caller's colour as it was.
    color = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Packs each key's values into the timeline's flat arrays.
struct KeyList {
    std::vector<float>* times;
    std::vector<Curve>* curves;
};

// Reads one file and is then done with: the fault, the running duration and the "no atlas" flag
// belong to that file. Helpers that meet a fault still return a usable fallback, so a caller may
// read several members in a row and test ok() once, but it must do so before using a result as an
// index.
class SkeletonReader {
public:
    SkeletonReader(std::shared_ptr<const Atlas> atlas, const std::string& source)
        : atlas_(std::move(atlas)), source_(source) {}

    std::shared_ptr<const SkeletonData> read(std::string_view json) {
        rapidjson::Document doc;
        // Iterative parsing: deeply nested input cannot exhaust the stack.
        doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
        if (doc.HasParseError()) {
            fail(std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                 std::to_string(doc.GetErrorOffset()) + ")");
        } else if (!doc.IsObject()) {
            fail("not a JSON object");
        }
        // Created even after a parse fault, since every step below is guarded by ok() and the
        // object is dropped at the end.
        auto data = std::make_shared<SkeletonData>();
        data_ = data.get();
        data_->source = source_;
        data_->atlas = atlas_;
        // The order matters: slots look up bones, skins are sized by the slot count, and
        // animations look up bones, slots and events.
        if (ok()) readHeader(doc);
        if (ok()) readBones(doc);
        if (ok()) readSlots(doc);
        if (ok()) readSkins(doc);
        if (ok()) readEvents(doc);
        if (ok()) readAnimations(doc);
        if (!ok()) {
            log("skeleton %s: %s", source_.c_str(), fault_.c_str());
            return nullptr;
        }
        // Leaves as a pointer to const, so the data can be shared between skeletons without one of
        // them changing it.
        return data;
    }

private:
    bool ok() const { return fault_.empty(); }
    void fail(const std::string& what) {
        // Keeps the first fault only; those after it are often mere consequences of it.
        if (ok()) fault_ = what;
    }

    // A number member, `fallback` when absent; a fault when it is not a usable number.
    float number(const Json& object, const char* key, float fallback, const std::string& where) {
        const Json* value = member(object, key);
        if (!value || value->IsNull()) return fallback;
        if (!value->IsNumber()) {
            fail(where + ": " + quoted(key) + " is not a number");
            return fallback;
        }
        const double v = value->GetDouble();
        // The limit also keeps later casts to int and long in range, and whole numbers up to a
        // million survive the trip through float exactly.
        if (!std::isfinite(v) || std::fabs(v) > kLargestValue) {
            fail(where + ": " + quoted(key) + " is out of range");
            return fallback;
        }
        return static_cast<float>(v);
    }

    std::string text(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
        const Json* value = member(object, key);
        // Only an absent or null member takes the fallback; a string that is present but empty is
        // returned empty.
        if (!value || value->IsNull()) return fallback;
        if (!value->IsString()) {
            fail(where + ": " + quoted(key) + " is not a string");
            return fallback;
        }
        // Built with the length, so a zero character inside the JSON string does not cut it short.
        return std::string(value->GetString(), value->GetStringLength());
    }

    SkeletonColor color(const Json& object, const char* key, const std::string& where) {
        SkeletonColor c;
        const std::string hex = text(object, key, "", where);
        // An absent or empty text gives the default colour without a fault; a malformed one gives
        // the default colour and a fault.
        if (!hex.empty() && !parseColor(hex, c)) fail(where + ": " + quoted(key) + " is not a colour");
        return c;
    }

    // The array or object at `key`; null when absent, a fault when it is another kind.
    const Json* section(const Json& object, const char* key, bool wantArray, const std::string& where) {
        const Json* value = member(object, key);
        // Null is returned both for an absent member and for a fault, so a caller that goes on
        // with other work after a null has to ask ok().
        if (!value || value->IsNull()) return nullptr;
        if (wantArray ? !value->IsArray() : !value->IsObject()) {
            // `where` is joined on directly: callers pass either nothing or a text that ends with
            // a space.
            fail(where + quoted(key) + (wantArray ? " is not a list" : " is not an object"));
            return nullptr;
        }
        return value;
    }

    // The "name" of a bone or slot entry: present, and not taken by an earlier one.
    std::string entryName(const Json& entry, const char* kind, const NameIndex& taken) {
        // Tested first because text() would take a non-object for an entry without members and
        // report a missing name instead.
        if (!entry.IsObject()) {
            fail(std::string("a ") + kind + " is not an object");
            return "";
        }
        std::string name = text(entry, "name", "", kind);
        if (name.empty()) {
            fail(std::string("a ") + kind + " has no name");
        } else if (taken.count(name)) {
            fail(std::string(kind) + " " + quoted(name) + " is listed twice");
        }
        return name;
    }

    void readHeader(const Json& doc) {
        const Json* skeleton = section(doc, "skeleton", false, "");
        // A file without this section is accepted, with sizes of 0.
        if (!skeleton) return;
        // Later formats keep other curve and timeline layouts under the same names: read
        // as 3.x they would load and animate wrongly, so they are refused outright.
        const std::string version = text(*skeleton, "spine", "", "skeleton");
        // A missing version passes and the file is read as 3.x.
        if (!version.empty() && !isKnownVersion(version)) {
            return fail("format version " + quoted(version) + " is not one this reader knows (3.x only)");
        }
        data_->width = number(*skeleton, "width", 0, "skeleton");
        data_->height = number(*skeleton, "height", 0, "skeleton");
    }

    void readBones(const Json& doc) {
        const Json* bones = section(doc, "bones", true, "");
        // At least one bone is required. A "bones" member of the wrong kind has already raised its
        // own fault, which fail() keeps over this one.
        if (!bones || bones->Empty()) return fail("no bones");
        for (const Json& bone : bones->GetArray()) {
            BoneData data;
            data.name = entryName(bone, "bone", data_->boneIndex);
            if (!ok()) return;
            const std::string where = "bone " + quoted(data.name);
            const std::string parent = text(bone, "parent", "", where);
            if (!parent.empty()) {
                // The index holds only the bones read so far, so a parent listed later, or the
                // bone itself, is not found. This gives the parents-first order that
                // Skeleton::updateWorldTransform() relies on to finish in one pass.
                data.parent = data_->findBone(parent);
                if (data.parent < 0) return fail(where + ": parent " + quoted(parent) + " is not listed before it");
            }
            data.length = number(bone, "length", 0, where);
            // Scales fall back to 1 and the rest to 0, so a bone with only a name sits unturned
            // and unscaled at its parent's origin.
            data.setup = {number(bone, "x", 0, where),        number(bone, "y", 0, where),
                          number(bone, "rotation", 0, where), number(bone, "scaleX", 1, where),
                          number(bone, "scaleY", 1, where),   number(bone, "shearX", 0, where),
                          number(bone, "shearY", 0, where)};
            data.inherit = inherit(bone, where);
            // The size before the push is the new bone's index. The name is entered first, because
            // the move below empties `data`.
            data_->boneIndex.emplace(data.name, static_cast<int>(data_->bones.size()));
            data_->bones.push_back(std::move(data));
        }
    }

    // "3", "3.8", "3.8.99" and the like.
    static bool isKnownVersion(const std::string& version) {
        // Asks for a leading "3" that ends the text or is followed by a dot: "3.8.99" passes, "38"
        // and "4.0" do not.
        return version.rfind("3", 0) == 0 && (version.size() == 1 || version[1] == '.');
    }

    BoneInherit inherit(const Json& bone, const std::string& where) {
        std::string mode = text(bone, "transform", "", where);
        // The two spellings are tried in turn; the separate flags count only when neither is
        // given.
        if (mode.empty()) mode = text(bone, "inherit", "", where);
        if (mode.empty()) {
            // Older files name the two halves separately.
            const Json* rotation = member(bone, "inheritRotation");
            const Json* scale = member(bone, "inheritScale");
            // An absent flag, or one that is not a boolean, counts as true. With only
            // "inheritRotation": false the bone gets NoRotationOrReflection; with both flags
            // false, OnlyTranslation.
            const bool keepsRotation = !rotation || !rotation->IsBool() || rotation->GetBool();
            const bool keepsScale = !scale || !scale->IsBool() || scale->GetBool();
            if (!keepsRotation && !keepsScale) return BoneInherit::OnlyTranslation;
            if (!keepsRotation) return BoneInherit::NoRotationOrReflection;
            if (!keepsScale) return BoneInherit::NoScale;
            return BoneInherit::Normal;
        }
        if (mode == "normal") return BoneInherit::Normal;
        if (mode == "onlyTranslation") return BoneInherit::OnlyTranslation;
        if (mode == "noRotationOrReflection") return BoneInherit::NoRotationOrReflection;
        if (mode == "noScale") return BoneInherit::NoScale;
        if (mode == "noScaleOrReflection") return BoneInherit::NoScaleOrReflection;
        // The mode returned after this fault is never used, since read() discards the data.
        fail(where + ": unknown transform " + quoted(mode));
        return BoneInherit::Normal;
    }

    void readSlots(const Json& doc) {
        const Json* slots = section(doc, "slots", true, "");
        // Slots are optional: a skeleton may consist of bones alone.
        if (!slots) return;
        for (const Json& slot : slots->GetArray()) {
            SlotData data;
            data.name = entryName(slot, "slot", data_->slotIndex);
            if (!ok()) return;
            const std::string where = "slot " + quoted(data.name);
            const std::string bone = text(slot, "bone", "", where);
            // A missing "bone" gives an empty name, which no bone can have, so it ends in the
            // fault below.
            data.bone = data_->findBone(bone);
            if (data.bone < 0) return fail(where + ": unknown bone " + quoted(bone));
            data.color = color(slot, "color", where);
            data.attachment = text(slot, "attachment", "", where);
            // Only an absent or null "blend" means normal; an unknown word is refused rather than
            // drawn in the wrong way.
            const std::string blend = text(slot, "blend", "normal", where);
            if (blend == "normal") {
                data.blend = SlotBlend::Normal;
            } else if (blend == "additive") {
                data.blend = SlotBlend::Additive;
            } else if (blend == "multiply") {
                data.blend = SlotBlend::Multiply;
            } else if (blend == "screen") {
                data.blend = SlotBlend::Screen;
            } else {
                return fail(where + ": unknown blend " + quoted(blend));
            }
            // The position in this list becomes the slot's index, and also its place in the setup
            // draw order.
            data_->slotIndex.emplace(data.name, static_cast<int>(data_->slots.size()));
            data_->slots.push_back(std::move(data));
        }
    }

    // Skins come as an object of skin name -> slots (3.x) or as a list of
    // { "name", "attachments" } (3.8).
    void readSkins(const Json& doc) {
        // Fetched with member() instead of section(), because two kinds of value are allowed here.
        const Json* skins = member(doc, "skins");
        if (!skins || skins->IsNull()) return;
        if (skins->IsObject()) {
            for (const auto& entry : skins->GetObject()) {
                // Stops before the next skin once the previous one has raised a fault.
                if (!ok()) return;
                readSkin(std::string(entry.name.GetString(), entry.name.GetStringLength()), entry.value);
            }
        } else if (skins->IsArray()) {
            for (const Json& skin : skins->GetArray()) {
                if (!ok()) return;
                if (!skin.IsObject()) return fail("a skin is not an object");
                const std::string name = text(skin, "name", "", "skin");
                const Json* attachments = member(skin, "attachments");
                // Stands in for missing attachments: the skin is still registered by name, just
                // empty, and passes the object test in readSkin().
                static const Json none(rapidjson::kObjectType);
                readSkin(name, attachments ? *attachments : none);
            }
        } else {
            fail("'skins' is neither an object nor a list");
        }
    }

    void readSkin(const std::string& name, const Json& slots) {
        const std::string where = "skin " + quoted(name);
        if (name.empty()) return fail("a skin has no name");
        // Names must be unique, because setSkin() finds a skin by its name alone.
        if (data_->skinIndex.count(name)) return fail(where + " is listed twice");
        if (!slots.IsObject()) return fail(where + " is not an object");
        Skin skin;
        skin.name = name;
        // One map for each slot of the skeleton, even if this skin leaves most of them empty, so
        // Skin::find() can index by slot. This is why slots are read before skins.
        skin.slots.resize(data_->slots.size());
        for (const auto& slotEntry : slots.GetObject()) {
            const std::string slotName(slotEntry.name.GetString(), slotEntry.name.GetStringLength());
            const int slot = data_->findSlot(slotName);
            if (slot < 0) return fail(where + ": unknown slot " + quoted(slotName));
            if (!slotEntry.value.IsObject()) return fail(where + ": slot " + quoted(slotName) + " is not an object");
            for (const auto& entry : slotEntry.value.GetObject()) {
                const std::string key(entry.name.GetString(), entry.name.GetStringLength());
                RegionAttachment attachment = readAttachment(key, entry.value, name, slotName);
                if (!ok()) return;
                // Stored under the key of the JSON entry, not under the attachment's own name, so
                // slots and animations must use the key. If a key occurs twice in the object, the
                // first entry stays.
                skin.slots[static_cast<size_t>(slot)].emplace(key, std::move(attachment));
            }
        }
        // Taken before the push, when the size equals the new skin's index.
        if (name == "default") data_->defaultSkin = static_cast<int>(data_->skins.size());
        data_->skinIndex.emplace(name, static_cast<int>(data_->skins.size()));
        data_->skins.push_back(std::move(skin));
    }

    RegionAttachment readAttachment(const std::string& key, const Json& json, const std::string& skin,
                                    const std::string& slot) {
        RegionAttachment a;
        const std::string where = "attachment " + quoted(key) + " of slot " + quoted(slot) + " in skin " + quoted(skin);
        if (!json.IsObject()) {
            fail(where + " is not an object");
            return a;
        }
        // The key stands in for a missing name, and the name for a missing path. Key "head" with
        // name "head2" and no path looks for the picture "head2" in the atlas, while slots still
        // ask for "head".
        a.name = text(json, "name", key, where);
        a.path = text(json, "path", a.name, where);
        const std::string type = text(json, "type", "region", where);
        a.x = number(json, "x", 0, where);
        a.y = number(json, "y", 0, where);
        a.rotation = number(json, "rotation", 0, where);
        a.scaleX = number(json, "scaleX", 1, where);
        a.scaleY = number(json, "scaleY", 1, where);
        a.color = color(json, "color", where);
        // Stops before any log line, so that a broken file reports its fault and not a missing
        // picture as well.
        if (!ok()) return a;
        if (type != "region") {
            // Bounding boxes, points, paths and clips draw nothing anyway; meshes we do not draw.
            if (type == "mesh" || type == "linkedmesh")
                log("skeleton %s: %s is a %s, which is not drawn; left empty", source_.c_str(), where.c_str(),
                    type.c_str());
            // `drawable` is still false, so the slot resolves the name but draws nothing.
            return a;
        }
        const AtlasRegion* region = atlas_ ? atlas_->findRegion(a.path) : nullptr;
        if (!region) {
            if (atlas_) {
                log("skeleton %s: %s: picture %s is not in the atlas; left empty", source_.c_str(), where.c_str(),
                    quoted(a.path).c_str());
            } else if (!reportedNoAtlas_) {
                // Said once per file; without an atlas every region would otherwise log the same
                // line.
                log("skeleton %s: no atlas; every attachment is left empty", source_.c_str());
                reportedNoAtlas_ = true;
            }
            // With no picture to take a size from, missing sizes become 0.
            a.width = number(json, "width", 0, where);
            a.height = number(json, "height", 0, where);
            return a;
        }
        // Missing sizes default to the picture's size before stripping, which makes one pixel one
        // unit.
        a.width = number(json, "width", static_cast<float>(region->originalWidth), where);
        a.height = number(json, "height", static_cast<float>(region->originalHeight), where);
        placeRegion(a, *region);
        return a;
    }

    // Corners of the packed picture in bone space: centred on (x, y), turned by the
    // attachment's rotation, with the whitespace the packer stripped put back.
    static void placeRegion(RegionAttachment& a, const AtlasRegion& region) {
        // Prevents a division by zero; the attachment then stays undrawable.
        if (region.originalWidth <= 0 || region.originalHeight <= 0) return;
        // Units per picture pixel. A picture 100 pixels wide shown at width 200 gives 2.
        const float perPixelX = a.width / static_cast<float>(region.originalWidth);
        const float perPixelY = a.height / static_cast<float>(region.originalHeight);
        // Continuing that example with offsetX 10, a packed width of 60 and scaleX 1: left = -100
        // + 20 = -80 and right = -80 + 120 = 40. With scaleX -1 they become 80 and -40, so the
        // picture is mirrored around its centre.
        const float left = (-a.width / 2 + region.offsetX * perPixelX) * a.scaleX;
        const float bottom = (-a.height / 2 + region.offsetY * perPixelY) * a.scaleY;
        const float right = left + static_cast<float>(region.width) * perPixelX * a.scaleX;
        const float top = bottom + static_cast<float>(region.height) * perPixelY * a.scaleY;
        const float turn = a.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(turn), sn = std::sin(turn);
        // Bottom-left, top-left, top-right, bottom-right: the texture coordinates below must keep
        // the same order.
        const float local[8] = {left, bottom, left, top, right, top, right, bottom};
        for (int i = 0; i < 8; i += 2) {
            // The turn is around the centre of the whole picture, stripped border included, and
            // the shift to (x, y) comes after it. Shifting first would swing the picture around
            // the bone instead.
            a.corners[i] = a.x + cs * local[i] - sn * local[i + 1];
            a.corners[i + 1] = a.y + sn * local[i] + cs * local[i + 1];
        }
        const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
        // Here the top-left corner takes (u, v2) and the top-right (u, v), so going right along
        // the picture's top edge means going up the left side of the packed area.
        if (region.degrees == 90) {
            // Packed a quarter turn counter-clockwise: the picture's top edge lies on the left.
            const float uvs[8] = {u2, v2, u, v2, u, v, u2, v};
            std::copy(uvs, uvs + 8, a.uvs);
        } else {
            // v grows downwards on the page, so the bottom corners take v2 and the top corners v.
            const float uvs[8] = {u, v2, u, v, u2, v, u2, v2};
            std::copy(uvs, uvs + 8, a.uvs);
        }
        a.page = region.page;
        // Set last, once corners, texture coordinates and page are all filled in.
        a.drawable = true;
    }

    void readEvents(const Json& doc) {
        const Json* events = section(doc, "events", false, "");
        if (!events) return;
        for (const auto& entry : events->GetObject()) {
            if (!ok()) return;
            EventData event;
            event.name.assign(entry.name.GetString(), entry.name.GetStringLength());
            const std::string where = "event " + quoted(event.name);
            if (!entry.value.IsObject()) return fail(where + " is not an object");
            // The fraction is cut off: 2.7 becomes 2. The three values read here are defaults that
            // readEventKeys() uses where a key gives none.
            event.intValue = static_cast<int>(number(entry.value, "int", 0, where));
            event.floatValue = number(entry.value, "float", 0, where);
            event.stringValue = text(entry.value, "string", "", where);
            data_->eventIndex.emplace(event.name, static_cast<int>(data_->events.size()));
            data_->events.push_back(std::move(event));
        }
    }

    void readAnimations(const Json& doc) {
        const Json* animations = section(doc, "animations", false, "");
        if (!animations) return;
        for (const auto& entry : animations->GetObject()) {
            if (!ok()) return;
            Animation animation;
            animation.name.assign(entry.name.GetString(), entry.name.GetStringLength());
            // Kept in a field because the readers below all begin their fault messages with it.
            where_ = "animation " + quoted(animation.name);
            if (!entry.value.IsObject()) return fail(where_ + " is not an object");
            // keyTime() raises this as keys are read; without the reset a short animation would
            // inherit the length of a longer one before it.
            duration_ = 0;
            readBoneTimelines(entry.value, animation);
            if (ok()) readSlotTimelines(entry.value, animation);
            if (ok()) readDrawOrder(entry.value, animation);
            if (ok()) readEventKeys(entry.value, animation);
            // The latest key time of any timeline: bone keys up to 1.2 and a draw order key at 2
            // give 2.
            animation.duration = duration_;
            data_->animationIndex.emplace(animation.name, static_cast<int>(data_->animations.size()));
            // Added even if a reader above has failed, which does no harm since read() then
            // returns null.
            data_->animations.push_back(std::move(animation));
        }
    }

    // The key list at `key`, a fault unless it is a non-empty list of objects.
    const Json* keys(const Json& owner, const char* key, const std::string& where) {
        // Null stands for an absent list, an empty list or a fault. Only the last sets a fault, so
        // a timeline is never built without keys, and callers that go on reading have to test ok()
        // after a null.
        const Json* list = section(owner, key, true, where + " ");
        if (!list) return nullptr;
        for (const Json& k : list->GetArray()) {
            if (!k.IsObject()) {
                fail(where + " " + quoted(key) + ": a key is not an object");
                return nullptr;
            }
        }
        return list->Empty() ? nullptr : list;
    }

    // Time of one key: at or after the previous key's.
    float keyTime(const Json& key, const std::vector<float>& times, const std::string& where) {
        // A key without a time sits at 0.
        const float time = number(key, "time", 0, where);
        if (time < 0) fail(where + ": a key has a negative time");
        // Equal times are allowed: after 0.5 another 0.5 passes, while 0.4 is a fault. The caller
        // must pass the times read so far, without this key's own.
        if (!times.empty() && time < times.back()) fail(where + ": keys are out of time order");
        duration_ = std::max(duration_, time);
        return time;
    }

    Curve curve(const Json& key, const std::string& where) {
        // Three forms are understood: a name, a list of four numbers, or four separate members.
        // With no curve at all the default Curve is returned, and "linear" gives the same.
        Curve c;
        const Json* value = member(key, "curve");
        if (!value || value->IsNull()) return c;
        if (value->IsString()) {
            const std::string_view name(value->GetString(), value->GetStringLength());
            if (name == "stepped")
                c.kind = Curve::Kind::Stepped;
            else if (name != "linear")
                fail(where + ": unknown curve " + quoted(name));
            return c;
        }
        c.kind = Curve::Kind::Bezier;
        if (value->IsArray()) {
            // Numbers after the fourth are ignored.
            if (value->Size() < 4) {
                fail(where + ": a Bezier curve needs four numbers");
                return c;
            }
            float p[4];
            for (rapidjson::SizeType i = 0; i < 4; ++i) {
                const Json& n = (*value)[i];
                // Repeats the checks of number(), which reads object members by key and so cannot
                // reach list entries.
                if (!n.IsNumber() || !std::isfinite(n.GetDouble()) || std::fabs(n.GetDouble()) > kLargestValue) {
                    fail(where + ": a Bezier curve has a bad number");
                    return c;
                }
                p[i] = static_cast<float>(n.GetDouble());
            }
            c.cx1 = p[0], c.cy1 = p[1], c.cx2 = p[2], c.cy2 = p[3];
        } else if (value->IsNumber()) {
            // The first control value sits in "curve" itself, the others beside it. {"curve":
            // 0.25, "c3": 0.75} gives (0.25, 0) and (0.75, 1).
            c.cx1 = number(key, "curve", 0, where);
            c.cy1 = number(key, "c2", 0, where);
            c.cx2 = number(key, "c3", 1, where);
            c.cy2 = number(key, "c4", 1, where);
        } else {
            fail(where + ": a curve is neither a name, a number nor a list");
        }
        // Time must run forward along the curve.
        c.cx1 = std::clamp(c.cx1, 0.0f, 1.0f);
        c.cx2 = std::clamp(c.cx2, 0.0f, 1.0f);
        return c;
    }

    void readBoneTimelines(const Json& animation, Animation& out) {
        const Json* bones = section(animation, "bones", false, where_ + " ");
        if (!bones) return;
        // Timelines are added in the order of this table, not in the order of the file. Kinds not
        // named here are passed over without a fault.
        static const std::pair<const char*, BoneProperty> kinds[] = {
            {"rotate", BoneProperty::Rotate},
            {"translate", BoneProperty::Translate},
            {"scale", BoneProperty::Scale},
            {"shear", BoneProperty::Shear},
        };
        for (const auto& entry : bones->GetObject()) {
            const std::string name(entry.name.GetString(), entry.name.GetStringLength());
            const int bone = data_->findBone(name);
            if (bone < 0) return fail(where_ + ": unknown bone " + quoted(name));
            const std::string where = where_ + ", bone " + quoted(name);
            if (!entry.value.IsObject()) return fail(where + " is not an object");
            for (const auto& [kind, property] : kinds) {
                const Json* list = keys(entry.value, kind, where);
                // Tells a fault from a list that is merely absent; both come back as null.
                if (!ok()) return;
                if (!list) continue;
                BoneTimeline timeline;
                timeline.bone = bone;
                timeline.property = property;
                // A missing scale must leave the size unchanged, hence 1: the scale key {"x": 2}
                // is stored as 2, 1. For the other kinds 0 means no change.
                const float fallback = property == BoneProperty::Scale ? 1.0f : 0.0f;
                for (const Json& key : list->GetArray()) {
                    // The time is checked against the earlier ones before it is added itself.
                    timeline.times.push_back(keyTime(key, timeline.times, where));
                    timeline.curves.push_back(curve(key, where));
                    // Rotation stores one value per key and the other kinds two, so the values of
                    // key i are at i, or at 2i and 2i + 1. Times and curves have one entry per key
                    // in both cases, and the arrays have to grow together.
                    if (property == BoneProperty::Rotate) {
                        // 3.x names the angle "angle"; later files call it "value".
                        const char* angleKey = member(key, "angle") ? "angle" : "value";
                        timeline.values.push_back(number(key, angleKey, 0, where));
                    } else {
                        timeline.values.push_back(number(key, "x", fallback, where));
                        timeline.values.push_back(number(key, "y", fallback, where));
                    }
                    if (!ok()) return;
                }
                out.boneTimelines.push_back(std::move(timeline));
            }
        }
    }

    void readSlotTimelines(const Json& animation, Animation& out) {
        const Json* slots = section(animation, "slots", false, where_ + " ");
        if (!slots) return;
        for (const auto& entry : slots->GetObject()) {
            const std::string name(entry.name.GetString(), entry.name.GetStringLength());
            const int slot = data_->findSlot(name);
            // An unknown slot is a fault, because the timeline stores an index and would have none
            // to store.
            if (slot < 0) return fail(where_ + ": unknown slot " + quoted(name));
            const std::string where = where_ + ", slot " + quoted(name);
            if (!entry.value.IsObject()) return fail(where + " is not an object");
            if (const Json* list = keys(entry.value, "attachment", where)) {
                AttachmentTimeline timeline;
                timeline.slot = slot;
                for (const Json& key : list->GetArray()) {
                    timeline.times.push_back(keyTime(key, timeline.times, where));
                    // A missing or null name becomes an empty text, which
                    // Skeleton::showAttachment() takes as showing nothing. Attachments switch at
                    // once, so these keys carry no curve.
                    timeline.names.push_back(text(key, "name", "", where));
                    if (!ok()) return;
                }
                out.attachmentTimelines.push_back(std::move(timeline));
            }
            // A fault in the attachment keys also ends up as a null list, so it has to be caught
            // before colours are read.
            if (!ok()) return;
            if (const Json* list = keys(entry.value, "color", where)) {
                ColorTimeline timeline;
                timeline.slot = slot;
                for (const Json& key : list->GetArray()) {
                    timeline.times.push_back(keyTime(key, timeline.times, where));
                    timeline.curves.push_back(curve(key, where));
                    // A key without a colour stores the default one, which keeps times, curves and
                    // colours the same length.
                    timeline.colors.push_back(color(key, "color", where));
                    if (!ok()) return;
                }
                out.colorTimelines.push_back(std::move(timeline));
            }
            if (!ok()) return;
        }
    }

    void readDrawOrder(const Json& animation, Animation& out) {
        // Both spellings occur; if neither is present the second is looked up and found absent, so
        // no draw order is stored.
        const char* name = member(animation, "drawOrder") ? "drawOrder" : "draworder";
        const std::string where = where_ + ", draw order";
        const Json* list = keys(animation, name, where);
        if (!list) return;
        for (const Json& key : list->GetArray()) {
            out.drawOrder.times.push_back(keyTime(key, out.drawOrder.times, where));
            // One order per time. A key without "offsets" stores an empty order, while an empty
            // "offsets" list stores the full setup order.
            out.drawOrder.orders.push_back(drawOrderKey(key, where));
            if (!ok()) return;
        }
    }

    // Each listed slot moves `offset` places from where the setup order has it; the
    // slots not listed fill the remaining places in their setup order.
    std::vector<int> drawOrderKey(const Json& key, const std::string& where) {
        const Json* offsets = section(key, "offsets", true, where + " ");
        if (!offsets) return {};
        const size_t count = data_->slots.size();
        // -1 marks a free place. With four slots and slot 2 moved by -2, place 0 takes slot 2 and
        // slots 0, 1 and 3 fill the rest: 2, 0, 1, 3.
        std::vector<int> order(count, -1);
        std::vector<bool> moved(count, false);
        for (const Json& entry : offsets->GetArray()) {
            if (!entry.IsObject()) {
                fail(where + ": an offset is not an object");
                return {};
            }
            const std::string slotName = text(entry, "slot", "", where);
            const int slot = data_->findSlot(slotName);
            // Places are counted from the slot's own index, so moves of other slots do not shift
            // it.
            const float offset = number(entry, "offset", 0, where);
            if (!ok()) return {};
            if (slot < 0) {
                fail(where + ": unknown slot " + quoted(slotName));
                return {};
            }
            const long target = static_cast<long>(slot) + static_cast<long>(offset);
            // Refuses a slot listed twice, a place outside the list and a place already taken. The
            // range tests have to come before `order` is indexed with the target.
            if (moved[static_cast<size_t>(slot)] || target < 0 || target >= static_cast<long>(count) ||
                order[static_cast<size_t>(target)] >= 0) {
                fail(where + ": slot " + quoted(slotName) + " is moved to an impossible place");
                return {};
            }
            moved[static_cast<size_t>(slot)] = true;
            order[static_cast<size_t>(target)] = slot;
        }
        // Each moved slot fills exactly one place, so there are as many free places as slots left
        // over and the inner search always ends inside the list. `next` need not be advanced after
        // a fill, because that place no longer reads as free.
        size_t next = 0;
        for (size_t slot = 0; slot < count; ++slot) {
            if (moved[slot]) continue;
            while (order[next] >= 0) ++next;
            order[next] = static_cast<int>(slot);
        }
        return order;
    }

    void readEventKeys(const Json& animation, Animation& out) {
        const std::string where = where_ + ", events";
        const Json* list = keys(animation, "events", where);
        if (!list) return;
        // Needed only for the order check in keyTime(); each event key keeps its own time.
        std::vector<float> times;
        for (const Json& key : list->GetArray()) {
            EventKey event;
            event.time = keyTime(key, times, where);
            times.push_back(event.time);
            const std::string name = text(key, "name", "", where);
            event.event = data_->findEvent(name);
            // Tested before the index is used to fetch the event's defaults just below.
            if (event.event < 0) return fail(where + ": unknown event " + quoted(name));
            const EventData& data = data_->events[static_cast<size_t>(event.event)];
            // Values the key leaves out come from the event's definition: if that has int 5, a key
            // without "int" fires with 5.
            event.intValue = static_cast<int>(number(key, "int", static_cast<float>(data.intValue), where));
            event.floatValue = number(key, "float", data.floatValue, where);
            event.stringValue = text(key, "string", data.stringValue, where);
            if (!ok()) return;
            out.events.push_back(std::move(event));
        }
    }

    std::shared_ptr<const Atlas> atlas_;
    // A reference, not a copy: the caller's string has to outlive the reader.
    const std::string& source_;
    // Points into the object that read() holds, so it is valid only while read() runs.
    SkeletonData* data_ = nullptr;
    // Empty means no fault so far, so a fault must always have a message.
    std::string fault_;
    std::string where_;
    float duration_ = 0;
    bool reportedNoAtlas_ = false;
};

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonJson::read(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                       const std::string& source) {
    // A new reader for each call, so no fault or flag carries over from another file. The JSON
    // text is needed only during the call, since names and values are copied out of it.
    return SkeletonReader(std::move(atlas), source).read(json);
}

std::shared_ptr<const SkeletonData> SkeletonJson::load(const std::string& jsonPath,
                                                       std::shared_ptr<const Atlas> atlas) {
    const auto json = skeleton_detail::readFileText(jsonPath);
    if (!json) {
        log("skeleton %s: cannot be read", jsonPath.c_str());
        return nullptr;
    }
    // The path doubles as the source name in log lines. A null atlas is accepted here and leaves
    // all attachments undrawable.
    return read(*json, std::move(atlas), jsonPath);
}

std::shared_ptr<const SkeletonData> SkeletonJson::load(const std::string& jsonPath, const std::string& atlasPath,
                                                       const Atlas::TextureLoader& loader) {
    auto atlas = Atlas::load(atlasPath, loader);
    // Without the requested atlas nothing is loaded at all, unlike the overload above, which goes
    // on with a null one.
    if (!atlas) return nullptr;
    return load(jsonPath, std::move(atlas));
}

}  // namespace engine
