// PDF writer: the drawing's elements through cairo's PDF surface, a page to a drawing.
#include "pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// SVG's default; cairo's own is 10.
constexpr double kMiterLimit = 4.0;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void tracePoints(cairo_t* cr, const std::vector<Point>& points) {
  cairo_move_to(cr, static_cast<double>(points[0].x), static_cast<double>(points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr, static_cast<double>(points[i].x), static_cast<double>(points[i].y));
  }
}

void stroke(cairo_t* cr, const DrawingElement& element) {
  // SVG draws no stroke of width 0; PDF would draw its thinnest line.
  if (!(element.strokeWidth > 0.0L)) {
    cairo_new_path(cr);
    return;
  }
  cairo_set_line_width(cr, static_cast<double>(element.strokeWidth));
  const double dashes[] = {static_cast<double>(kDashLength), static_cast<double>(kDashGap),
                           static_cast<double>(kDotLength), static_cast<double>(kDashGap)};
  cairo_set_dash(cr, dashes, !element.dashed ? 0 : element.dashDotted ? 4 : 2, 0.0);
  cairo_stroke(cr);
}

void drawText(cairo_t* cr, const DrawingElement& element) {
  cairo_select_font_face(cr, "sans-serif",
                         element.italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, static_cast<double>(element.textSize));
  cairo_text_extents_t extents;
  cairo_text_extents(cr, element.text.c_str(), &extents);
  // The anchor is the start, the middle or the end of the text's advance, as in SVG.
  double shift = 0.0;
  if (element.anchor == TextAnchor::middle) shift = extents.x_advance / 2.0;
  if (element.anchor == TextAnchor::end) shift = extents.x_advance;
  cairo_move_to(cr, static_cast<double>(element.points[0].x) - shift,
                static_cast<double>(element.points[0].y));
  cairo_show_text(cr, element.text.c_str());
  cairo_new_path(cr);
}

// One element; depth counts the groups open, so that an end without a
// beginning restores nothing.
void drawElement(cairo_t* cr, const DrawingElement& element, int& depth) {
  const std::vector<Point>& p = element.points;
  switch (element.shape) {
    case ElementShape::line:
    case ElementShape::polyline:
      if (p.size() < 2) return;
      tracePoints(cr, p);
      stroke(cr, element);
      return;
    case ElementShape::polygon:
      if (p.size() < 2) return;
      tracePoints(cr, p);
      cairo_close_path(cr);
      stroke(cr, element);
      return;
    case ElementShape::circle:
      if (p.empty()) return;
      cairo_new_sub_path(cr);
      cairo_arc(cr, static_cast<double>(p[0].x), static_cast<double>(p[0].y),
                static_cast<double>(element.radius), 0.0, 2.0 * M_PI);
      stroke(cr, element);
      return;
    case ElementShape::text:
      if (p.empty()) return;
      drawText(cr, element);
      return;
    case ElementShape::beginGroup:
      cairo_save(cr);
      ++depth;
      if (p.size() == 2) {
        cairo_rectangle(cr, static_cast<double>(p[0].x), static_cast<double>(p[0].y),
                        static_cast<double>(p[1].x - p[0].x), static_cast<double>(p[1].y - p[0].y));
        cairo_clip(cr);
      }
      return;
    case ElementShape::endGroup:
      if (depth == 0) return;
      cairo_restore(cr);
      --depth;
      return;
  }
}

void drawPage(cairo_surface_t* surface, cairo_t* cr, const PlateDrawing& drawing) {
  cairo_pdf_surface_set_size(surface,
                             static_cast<double>(drawing.sheet.width) * kPointsPerMillimetre,
                             static_cast<double>(drawing.sheet.height) * kPointsPerMillimetre);
  cairo_save(cr);
  cairo_scale(cr, kPointsPerMillimetre, kPointsPerMillimetre);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, kMiterLimit);
  int depth = 0;
  for (const DrawingElement& element : drawing.elements) drawElement(cr, element, depth);
  for (; depth > 0; --depth) cairo_restore(cr);
  cairo_restore(cr);
  cairo_show_page(cr);
}

}  // namespace

bool writePdf(const std::vector<PlateDrawing>& pages, std::string& pdf, char* message,
              std::size_t size) {
  pdf.clear();
  const Sheet first = pages.empty() ? Sheet{0.0L, 0.0L} : pages[0].sheet;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      appendBytes, &pdf, static_cast<double>(first.width) * kPointsPerMillimetre,
      static_cast<double>(first.height) * kPointsPerMillimetre);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, kDrawingTitle);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "dialplate " SUNDIAL_VERSION);
  // No creation date, so that the same drawing gives the same bytes: cairo
  // writes none for a date it cannot read, and the current time otherwise.
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
  cairo_t* cr = cairo_create(surface);
  for (const PlateDrawing& page : pages) drawPage(surface, cr, page);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // cairo keeps its fonts, and fontconfig its configuration, for a next
  // drawing; a run has none, and a leak checker would report both.  (Both
  // start afresh if a next drawing comes all the same.)
  cairo_debug_reset_static_data();
  FcFini();
  if (status == CAIRO_STATUS_SUCCESS) return true;
  snprintf(message, size, "cannot draw the PDF: %s", cairo_status_to_string(status));
  pdf.clear();
  return false;
}
