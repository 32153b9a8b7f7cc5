// Ten thousand moving sprites from one atlas, drawn by the scene's renderer and by SDL's own
// renderer in the same run, each into an offscreen window of its own. SDL draws once with its
// default sampling, the nearest texel, and once filtered as the scene filters, bilinearly.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/render/GlDevice.h"
#include "engine/scene/Image.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextureAtlas.h"

namespace {

// Both benchmarks share these sizes, so they draw the same load: a 4 by 4 grid of 32 pixel cells
// makes a 128 pixel square atlas.
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int SPRITES = 10000;
constexpr int CELL = 32;
constexpr int CELLS_A_SIDE = 4;
constexpr int ATLAS_SIZE = CELL * CELLS_A_SIDE;

/// Round pieces of sixteen hues, premultiplied, in a grid of cells.
engine::Bitmap atlasPicture() {
    engine::Bitmap picture(ATLAS_SIZE, ATLAS_SIZE);
    for (int y = 0; y < ATLAS_SIZE; ++y) {
        for (int x = 0; x < ATLAS_SIZE; ++x) {
            // Cells count along the rows: the pixel (70, 40) falls in column 2 of row 1, which is
            // cell 1 * 4 + 2 = 6.
            const int cell = y / CELL * CELLS_A_SIDE + x / CELL;
            // The half moves the measure to pixel centres, so dx runs from -15.5 to 15.5 and the
            // circle sits evenly in its cell.
            const double dx = x % CELL - CELL / 2.0 + 0.5;
            const double dy = y % CELL - CELL / 2.0 + 0.5;
            const bool inside = dx * dx + dy * dy < CELL * CELL / 4.0;
            std::uint8_t* pixel = picture.at(x, y);
            // The last cell is 15, so the red value peaks at 225 and still fits a byte. Outside
            // the circle the colours are 0 along with the alpha, which premultiplied pixels need.
            pixel[0] = inside ? static_cast<std::uint8_t>(cell * 15) : 0;
            pixel[1] = inside ? static_cast<std::uint8_t>(255 - cell * 15) : 0;
            pixel[2] = inside ? 200 : 0;
            pixel[3] = inside ? 255 : 0;
        }
    }
    return picture;
}

/// The same motion for both renderers: each sprite drifts, turns and bounces off the edges.
struct Swarm {
    struct Sprite {
        double x, y, dx, dy, angle;
        int cell;
    };

    Swarm() {
        for (int i = 0; i < SPRITES; ++i) {
            // Places and speeds come from the index alone, with no random source, so two swarms
            // start out equal and move equally. Speeds stay within 3 pixels a frame on each axis.
            sprites.push_back({static_cast<double>(i * 7 % WIDTH),
                               static_cast<double>(i * 13 % HEIGHT), std::sin(i) * 3,
                               std::cos(i) * 3, 0.0, i % (CELLS_A_SIDE * CELLS_A_SIDE)});
        }
    }

    void move() {
        for (Sprite& sprite : sprites) {
            sprite.x += sprite.dx;
            sprite.y += sprite.dy;
            sprite.angle += 0.05;
            // A sprite may stand outside for one frame. The turned speed has the same size, so the
            // next step brings it back to where it was before it crossed.
            if (sprite.x < 0 || sprite.x > WIDTH) {
                sprite.dx = -sprite.dx;
            }
            if (sprite.y < 0 || sprite.y > HEIGHT) {
                sprite.dy = -sprite.dy;
            }
        }
    }

    std::vector<Sprite> sprites;
};

// The window is hidden but made for OpenGL. The result is null when SDL cannot create it, and both
// callers test for that; on success the caller destroys it.
SDL_Window* openWindow() {
    return SDL_CreateWindow("benchmark", 0, 0, WIDTH, HEIGHT,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void SceneRenderer(benchmark::State& state) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = openWindow();
    // A missing window also gives a null context, so the one check below covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        engine::Clock clock;
        auto device = std::make_unique<engine::GlDevice>();
        // The reference is taken before the device is moved into the app. Moving the pointer
        // leaves the device where it is, so `drawing` stays usable as long as the app keeps it.
        engine::GraphicsDevice& drawing = *device;
        engine::SceneApp app(std::move(device), WIDTH, HEIGHT);
        app.resize({WIDTH, HEIGHT}, 1);
        engine::TextureAtlas atlas(engine::Texture::fromBitmap(atlasPicture()), {});
        for (int cell = 0; cell < CELLS_A_SIDE * CELLS_A_SIDE; ++cell) {
            // Numbering from 100 gives the names one width, piece100 to piece115, so their text
            // order is the cell order; with bare numbers piece10 would sort before piece2. The
            // list fetched below is indexed by cell and relies on that order.
            atlas.addRegion("piece" + std::to_string(100 + cell),
                            {static_cast<double>(cell % CELLS_A_SIDE * CELL),
                             static_cast<double>(cell / CELLS_A_SIDE * CELL), CELL, CELL});
        }
        const std::vector<engine::Texture> pieces = atlas.getTextures("piece");
        Swarm swarm;
        std::vector<engine::Ref<engine::Image>> images;
        for (const Swarm::Sprite& sprite : swarm.sprites) {
            auto image = engine::make<engine::Image>(pieces[static_cast<std::size_t>(sprite.cell)]);
            // The pivot in the middle matches the SDL benchmark, which centres its rectangle on
            // the sprite and turns it there.
            image->setPivot(CELL / 2.0, CELL / 2.0);
            app.stage().addChild(image);
            images.push_back(image);
        }
        for (auto _ : state) {
            swarm.move();
            // Images were added in the order of the sprites, so one index serves both lists.
            for (std::size_t i = 0; i < images.size(); ++i) {
                images[i]->setPosition(swarm.sprites[i].x, swarm.sprites[i].y);
                images[i]->setRotation(swarm.sprites[i].angle);
            }
            app.frame();
            // This stands inside the timed loop, as the pixel read does in the SDL benchmark.
            drawing.finish();
        }
        state.counters["drawCalls"] = app.drawCalls();
    }
    // The inner block has ended by now, so the app, the atlas and the images are gone while their
    // context still existed.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

void SdlRenderer(benchmark::State& state) {
    SDL_Window* window = openWindow();
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    engine::Bitmap picture = atlasPicture();
    // This format is packed into 32 bits; on a little-endian machine its bytes lie in memory as
    // red, green, blue, alpha, the order in which `atlasPicture` writes them.
    SDL_Texture* atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, ATLAS_SIZE, ATLAS_SIZE);
    SDL_UpdateTexture(atlas, nullptr, picture.pixels.data(), ATLAS_SIZE * 4);
    // The picture is premultiplied, as ours is.
    const bool filtered = state.range(0) != 0;
    SDL_SetTextureScaleMode(atlas, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    state.SetLabel(std::string(info.name) + (filtered ? ", linear" : ", nearest"));
    // The result is source + destination * (1 - source alpha). SDL's usual blending would multiply
    // the colour by alpha once more: a filtered edge texel of colour 100 at half alpha would add
    // only 50 and darken the rim.
    SDL_SetTextureBlendMode(
        atlas,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    Swarm swarm;
    for (auto _ : state) {
        swarm.move();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Swarm::Sprite& sprite : swarm.sprites) {
            const SDL_Rect source{sprite.cell % CELLS_A_SIDE * CELL,
                                  sprite.cell / CELLS_A_SIDE * CELL, CELL, CELL};
            // SDL wants the top left corner: a sprite at (100, 50) is drawn from (84, 34).
            const SDL_FRect destination{static_cast<float>(sprite.x - CELL / 2.0),
                                        static_cast<float>(sprite.y - CELL / 2.0), CELL, CELL};
            // The swarm turns in radians and SDL in degrees, so a step of 0.05 becomes about 2.9
            // degrees. The null centre makes SDL turn the piece about the middle of the
            // destination.
            SDL_RenderCopyExF(renderer, atlas, &source, &destination, sprite.angle * 180 / M_PI,
                              nullptr, SDL_FLIP_NONE);
        }
        // Reading one pixel waits for the frame to be drawn.
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order.
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

BENCHMARK(SceneRenderer)->Unit(benchmark::kMillisecond);
// The argument arrives as `state.range(0)`: 0 draws with the nearest texel, 1 with linear
// filtering.
BENCHMARK(SdlRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// SDL's video has to be running before a benchmark opens its window, and to stop only after the
// last one, hence a main function written out here.
int main(int argc, char** argv) {
    // Offscreen unless told otherwise, so that it runs with no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
