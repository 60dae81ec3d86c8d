#include <CLI/CLI.hpp>
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

// morvane-sheet characters|icons [--sprites DIR] [--out FILE]: draws a contact sheet of the game's characters or
// icons at the size they have on a 1080-wide screen, rasterised by librsvg as the sprite atlas does, and writes it
// as a PNG. Prints each sprite it could not draw and exits 1 when there was any.
namespace {

namespace fs = std::filesystem;

struct Group {
    std::string folder; // under the sprite root
    double scale; // of a sprite's nominal size
};

// Characters stand at about 0.8 on the battlefield, bosses at about 1.3.
const std::vector<Group> CharacterGroups { { "captain", 0.8 }, { "heroes", 0.8 }, { "skins", 0.8 },
    { "enemies", 0.8 }, { "bosses", 1.3 }, { "bounties", 0.8 }, { "shamans", 0.8 } };
// Icons are drawn for 64 to 128 pixels; the sheet shows the smallest, where a weak drawing shows first.
const std::vector<Group> IconGroups { { "icons/spells", 0.5 }, { "icons/elements", 0.5 }, { "icons/skills", 0.5 },
    { "icons/buffs", 0.5 }, { "icons/relics", 0.5 }, { "icons/currencies", 0.5 }, { "icons/items", 0.5 },
    { "icons/menu", 0.5 }, { "icons/ranks", 0.5 }, { "icons/pvp", 0.5 }, { "icons/damage", 0.5 },
    { "emotes", 0.5 }, { "frames/grades", 0.5 }, { "profile/frames", 0.5 } };

struct Cell {
    std::string label;
    fs::path file;
    double scale;
    size_t group; // a group starts a row of its own
};

std::vector<Cell> CharacterCells(const fs::path& root)
{
    std::vector<Cell> cells;
    for (size_t index = 0; index < CharacterGroups.size(); ++index) {
        const Group& group = CharacterGroups[index];
        std::vector<fs::path> folders;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / group.folder, error))
            if (entry.is_directory() && fs::is_regular_file(entry.path() / "full.svg"))
                folders.push_back(entry.path());
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders)
            cells.push_back({ group.folder + "/" + folder.filename().string(), folder / "full.svg", group.scale, index });
    }
    return cells;
}

std::vector<Cell> IconCells(const fs::path& root)
{
    std::vector<Cell> cells;
    for (size_t index = 0; index < IconGroups.size(); ++index) {
        const Group& group = IconGroups[index];
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / group.folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".svg")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            cells.push_back({ file.stem().string(), file, group.scale, index });
    }
    return cells;
}

/// The sprite's handle, with its nominal size; null (and the reason printed) when it cannot be read.
RsvgHandle* Open(const Cell& cell, gdouble& width, gdouble& height)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(cell.file.c_str(), &error);
    if (!handle) {
        std::printf("%s: %s\n", cell.file.c_str(), error ? error->message : "unreadable");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || !(width > 0 && height > 0)) {
        std::printf("%s: no width and height\n", cell.file.c_str());
        g_object_unref(handle);
        return nullptr;
    }
    return handle;
}

/// Draws one sprite, its foot centred on the point, at its nominal size times the scale; false when it cannot be
/// read.
bool DrawSprite(cairo_t* cairo, const Cell& cell, double centreX, double bottomY)
{
    gdouble width = 0, height = 0;
    RsvgHandle* handle = Open(cell, width, height);
    if (!handle)
        return false;
    GError* error = nullptr;
    const RsvgRectangle viewport { centreX - width * cell.scale / 2, bottomY - height * cell.scale,
        width * cell.scale, height * cell.scale };
    const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    if (!drawn) {
        std::printf("%s: %s\n", cell.file.c_str(), error ? error->message : "cannot draw");
        if (error)
            g_error_free(error);
    }
    g_object_unref(handle);
    return drawn;
}

void DrawLabel(cairo_t* cairo, const std::string& text, double centreX, double topY, double width, double rgb)
{
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string("M PLUS 2 Medium 12px");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    cairo_set_source_rgb(cairo, rgb, rgb, rgb);
    cairo_move_to(cairo, centreX - width / 2, topY);
    pango_cairo_show_layout(cairo, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

struct Layout {
    int columns;
    double cellWidth; // at the base scale; a larger sprite gets a cell as much wider
    double baseScale;
    double background[3];
    double labelShade;
};

constexpr double LabelHeight = 22, Gap = 10;

int Render(const std::vector<Cell>& cells, const Layout& layout, const fs::path& out)
{
    // Rows first: a row ends when it is full or its group does; it is as tall as its tallest sprite.
    struct Row {
        size_t first, count;
        double top, spriteHeight;
    };
    const double sheetWidth = layout.columns * layout.cellWidth;
    const auto cellWidth
        = [&](const Cell& cell) { return layout.cellWidth * std::max(1.0, cell.scale / layout.baseScale); };
    std::vector<Row> rows;
    double bottom = 0, used = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (rows.empty() || used + cellWidth(cells[i]) > sheetWidth + 0.5 || cells[i].group != cells[i - 1].group) {
            if (!rows.empty())
                bottom = rows.back().top + rows.back().spriteHeight + LabelHeight + Gap;
            rows.push_back({ i, 0, bottom, 0 });
            used = 0;
        }
        used += cellWidth(cells[i]);
        gdouble width = 0, height = 0;
        if (RsvgHandle* handle = Open(cells[i], width, height)) {
            rows.back().spriteHeight = std::max(rows.back().spriteHeight, height * cells[i].scale);
            g_object_unref(handle);
        }
        ++rows.back().count;
    }
    if (!rows.empty())
        bottom = rows.back().top + rows.back().spriteHeight + LabelHeight + Gap;
    const int width = int(std::ceil(sheetWidth));
    const int height = std::max(1, int(std::ceil(bottom)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, layout.background[0], layout.background[1], layout.background[2]);
    cairo_paint(cairo);
    int failed = 0;
    for (const Row& row : rows) {
        double left = 0;
        for (size_t i = row.first; i < row.first + row.count; ++i) {
            const double centreX = left + cellWidth(cells[i]) / 2;
            const double foot = row.top + Gap / 2 + row.spriteHeight;
            if (!DrawSprite(cairo, cells[i], centreX, foot))
                ++failed;
            DrawLabel(cairo, cells[i].label, centreX, foot + 2, cellWidth(cells[i]) - 6, layout.labelShade);
            left += cellWidth(cells[i]);
        }
    }
    cairo_destroy(cairo);
    const cairo_status_t written = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::printf("%s: %s\n", out.c_str(), cairo_status_to_string(written));
        return 1;
    }
    std::printf("%s: %zu sprites, %dx%d\n", out.c_str(), cells.size(), width, height);
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app { "Draws a contact sheet of the characters or the icons." };
    std::string what;
    std::string sprites = "content/sprites";
    std::string out;
    app.add_option("what", what, "characters or icons")->required()->check(CLI::IsMember({ "characters", "icons" }));
    app.add_option("--sprites", sprites, "the sprite folder")->capture_default_str();
    app.add_option("--out", out, "the PNG to write (default docs/sheet-WHAT.png)");
    CLI11_PARSE(app, argc, argv);
    if (out.empty())
        out = "docs/sheet-" + what + ".png";

    if (what == "characters") {
        // On grass green, as on the battlefield.
        const Layout layout { 10, 170, 0.8, { 0.49, 0.80, 0.39 }, 0.14 };
        return Render(CharacterCells(sprites), layout, out);
    }
    // On night violet, as on the frames and panels.
    const Layout layout { 16, 96, 0.5, { 0.23, 0.18, 0.42 }, 0.9 };
    return Render(IconCells(sprites), layout, out);
}
