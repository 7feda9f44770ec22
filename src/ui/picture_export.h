#pragma once

// Saving a picture that a renderer draws through tk::Canvas: as PNG, drawn on a QImage
// canvas, or as SVG, drawn through a QPainter on an SVG generator; the file's extension
// chooses. The graphs window and the window "Porovnanie podľa príjmu" offer it in their
// picture's context menu as "Uložiť obrázok…".

#include "base/canvas.h"
#include "toolkit/image.h"

#include <functional>
#include <string>

namespace zev {

// Draws a whole picture on a canvas of the size it was given.
using TPictureDrawing = std::function<void(tk::Canvas& canvas)>;

enum class TPictureFormat { Png, Svg };

// The format a file name asks for by its extension (".png", ".svg", any case). A name
// without an extension gets ".png" added; any other extension is refused with a Failure.
TPictureFormat PictureFormatOf(std::string& path);

// The bytes of the picture drawn at the given size in the given format.
std::string PictureBytes(TPictureFormat format, int width, int height, const TPictureDrawing& draw);

// Draws the picture at the given size and writes it atomically to the file in the format
// its extension asks for; fails with a Failure in Slovak.
void SavePicture(std::string path, int width, int height, const TPictureDrawing& draw);

// The caption of the command.
inline constexpr const char* kSavePictureCaption = "Uložiť obrázok…";

// Adds "Uložiť obrázok…" to the image's context menu: it asks chooseFile for the file ("" to
// cancel) and saves the picture that draw draws at the image's picture size, extraHeight
// pixels taller (for what the saved picture carries under the one shown).
void AddSavePictureCommand(tk::Image& image, std::function<std::string()> chooseFile,
                           TPictureDrawing draw, int extraHeight = 0);

// The file dialog of the command, suggesting the given name.
std::string AskPictureFileName(QWidget* parent, const std::string& suggested);

} // namespace zev
