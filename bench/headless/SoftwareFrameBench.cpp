// Figure "software_frame": the game's whole frame at 1080x1920 on SDL's software
// renderer - 120 frames of the main menu and 120 of bot play, each drawn whole - against
// a plain SDL program that draws the same pictures at the same places with SDL's
// fastest calls: every upright picture one SDL_RenderCopyF (a plain rectangle one
// SDL_RenderFillRectF), everything else SDL_RenderGeometry, in the same order, clips and
// blend modes. The plain program's frames are what the game's frames drew, taken from
// the renderer's record of each frame and drawn again right after it, so both sides
// draw the same pixels with the same textures in the same run. Processor time; the
// game's side includes its updates, actions and scene traversal.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "engine/core/Singletons.h"
#include "engine/render/Renderer.h"
#include "game/core/Progress.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopRunner.h"

namespace {

constexpr int kWide = 1080, kHigh = 1920;
constexpr std::uint64_t kTimedFrames = 120;

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Whether triangles t and t + 3 are an upright rectangle as the renderer hands it over
// (top-left, top-right, bottom-right; top-left, bottom-right, bottom-left).
bool uprightRectangle(const engine::FrameRecord::BatchView& b, int t, SDL_FRect& place, SDL_FPoint& uv0,
                      SDL_FPoint& uv1) {
    if (t + 6 > b.indexCount) return false;
    const int* i = b.indices + t;
    if (i[3] != i[0] || i[4] != i[2]) return false;
    const SDL_Vertex &tl = b.vertices[i[0]], &tr = b.vertices[i[1]], &br = b.vertices[i[2]], &bl = b.vertices[i[5]];
    if (tl.position.y != tr.position.y || tr.position.x != br.position.x || bl.position.x != tl.position.x ||
        bl.position.y != br.position.y || !(tl.position.x < br.position.x) || !(tl.position.y < br.position.y)) {
        return false;
    }
    place = {tl.position.x, tl.position.y, br.position.x - tl.position.x, br.position.y - tl.position.y};
    uv0 = tl.tex_coord;
    uv1 = br.tex_coord;
    return true;
}

// The plain program: one recorded frame with SDL's own calls.
void drawPlainly(SDL_Renderer* renderer, const engine::FrameRecord& frame, std::vector<int>& rest) {
    for (int n = 0; n < frame.batchCount(); ++n) {
        const engine::FrameRecord::BatchView b = frame.batch(n);
        SDL_RenderSetClipRect(renderer, b.clip);
        int texW = 0, texH = 0;
        if (b.texture) {
            SDL_QueryTexture(b.texture, nullptr, nullptr, &texW, &texH);
            SDL_SetTextureBlendMode(b.texture, b.blend);
        }
        SDL_SetRenderDrawBlendMode(renderer, b.blend);
        rest.clear();
        const auto drawRest = [&] {
            if (rest.empty()) return;
            SDL_RenderGeometry(renderer, b.texture, b.vertices, b.vertexCount, rest.data(),
                               static_cast<int>(rest.size()));
            rest.clear();
        };
        for (int t = 0; t < b.indexCount;) {
            SDL_FRect place;
            SDL_FPoint uv0, uv1;
            if (uprightRectangle(b, t, place, uv0, uv1)) {
                drawRest();
                const SDL_Color c = b.vertices[b.indices[t]].color;
                if (b.texture) {
                    const SDL_Rect source{static_cast<int>(uv0.x * texW), static_cast<int>(uv0.y * texH),
                                          static_cast<int>(uv1.x * texW) - static_cast<int>(uv0.x * texW),
                                          static_cast<int>(uv1.y * texH) - static_cast<int>(uv0.y * texH)};
                    SDL_SetTextureColorMod(b.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(b.texture, c.a);
                    SDL_RenderCopyF(renderer, b.texture, &source, &place);
                } else {
                    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRectF(renderer, &place);
                }
                t += 6;
                continue;
            }
            rest.insert(rest.end(), b.indices + t, b.indices + t + 3);
            t += 3;
        }
        drawRest();
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
}

struct FrameCost {
    double gameMs = 0;
    double plainMs = 0;
};

// `from`: the first timed frame; `play`: the bot plays a fresh install, else a
// returning player's menu is left alone.
FrameCost measure(std::uint64_t from, bool play) {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    FrameCost cost;
    double start = 0, end = 0, plain = 0;
    std::vector<int> rest;
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "1",
                                     "--size",
                                     "1080x1920",
                                     "--frames",
                                     std::to_string(from + kTimedFrames + 1),
                                     "--data-dir",
                                     folder,
                                     "--res-dir",
                                     HALVERN_RES_DIR};
    if (play) args.insert(args.end(), {"--autoplay", "40"});
    engine::singletons::resetAll();
    {
        desktop::DesktopGame game;
        desktop::runDesktop("halvern-sports", args, game, [&](engine::MainLoopConfig& config) {
            config.drawEveryFrame = true;
            config.beforeFrame = [&](std::uint64_t frame) {
                if (frame == 0 && !play) {
                    Progress& progress = Progress::getInstance();
                    progress.setFlag(Progress::Flag::TUTORIAL_COMPLETED);
                    progress.setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN);
                }
                engine::Renderer* renderer = engine::Renderer::getCurrent();
                if (!renderer) return;
                // Recorded, but every frame drawn whole as while the game moves everywhere.
                renderer->invalidate();
                if (frame > from && frame <= from + kTimedFrames) {
                    const double before = processSeconds();
                    drawPlainly(renderer->getSDLRenderer(), renderer->lastFrameRecord(), rest);
                    plain += processSeconds() - before;
                }
                if (frame == from) start = processSeconds();
                if (frame == from + kTimedFrames) end = processSeconds();
            };
        });
    }
    engine::singletons::resetAll();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    cost.plainMs = plain * 1000 / kTimedFrames;
    cost.gameMs = ((end - start) - plain) * 1000 / kTimedFrames;
    return cost;
}

bench::FigureResult measureSoftwareFrame() {
    if (!std::filesystem::exists(std::string(HALVERN_RES_DIR) + "/HDR")) return {};  // assets not built
    const FrameCost menu = measure(300, false);
    const FrameCost play = measure(900, true);
    bench::FigureResult result;
    result.ours = menu.gameMs + play.gameMs;
    result.reference = menu.plainMs + play.plainMs;
    result.unit = "ms-cpu/2 frames";
    char note[200];
    std::snprintf(note, sizeof note,
                  "software_frame at %dx%d: menu %.2f ms against %.2f plain SDL, play %.2f ms against %.2f", kWide,
                  kHigh, menu.gameMs, menu.plainMs, play.gameMs, play.plainMs);
    result.note = note;
    return result;
}

const bool registered = bench::registerFigure("software_frame", 1.3, measureSoftwareFrame);

}  // namespace
