#pragma once

// What the layer's controls tell accessibility clients (screen readers, automation tools)
// beyond what Qt's own interfaces of the underlying widgets say:
//  - a label or an image with a click handler is a push button whose press action clicks
//    it, so that a screen reader or an automation client can press it;
//  - a label keeps its caption readable as its text also when the window gives it a name
//    of its own (a figure of the numbers window is named by its box, row and column and
//    reads out the amount);
//  - a shape is a separator (a line) or a border (a frame), with nothing to read.
// The interfaces belong to Qt's accessibility cache, which deletes them with their widgets.

namespace zev::tk {

// Registers the layer's interfaces with Qt; the application object does it once.
void InstallAccessibility();

} // namespace zev::tk
