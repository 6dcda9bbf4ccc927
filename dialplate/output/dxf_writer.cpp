// DXF writer: the drawing's elements as release-12 entities on a cutter's layers, y up.
#include "dxf_writer.h"

#include <cmath>
#include <iterator>
#include <span>
#include <string_view>

#include "decimal_text.h"

namespace {

constexpr int kCoordinateDecimals = 6;
constexpr const char* kDashedType = "DASHED";
constexpr const char* kDashDotType = "DASHDOT";
constexpr const char* kUprightStyle = "STANDARD";
constexpr const char* kObliqueStyle = "OBLIQUE";
constexpr int kMillimetres = 4;  // $INSUNITS
constexpr int kMetric = 1;       // $MEASUREMENT
constexpr int kClosed = 1;       // a POLYLINE's flag
constexpr int kCentred = 1;      // a TEXT's horizontal justification
constexpr int kRight = 2;
constexpr char32_t kLastAscii = 0x7E;

// The file, one group code and its value at a time.
struct DxfText {
  std::string text;

  void pair(int code, const std::string& value) {
    text += std::to_string(code);
    text += "\r\n";
    text += value;
    text += "\r\n";
  }
  void number(int code, long double value) { pair(code, fixedText(value, kCoordinateDecimals)); }
  void integer(int code, int value) { pair(code, std::to_string(value)); }
  // A point: codes 10 + offset, 20 + offset, 30 + offset.
  void point(int offset, long double x, long double y) {
    number(10 + offset, x);
    number(20 + offset, y);
    number(30 + offset, 0.0L);
  }
};

// A cutter's layer: what the machine does with what is on it, and its colour (AutoCAD's index).
struct Layer {
  const char* name;
  int colour;
};

constexpr Layer kCutLayer{"CUT", 1};              // red: cut through
constexpr Layer kEngraveLayer{"ENGRAVE", 5};      // blue: the dial's lines, marked on the plate
constexpr Layer kGuideLayer{"GUIDE", 3};          // green: for checking and setting up, not kept
constexpr Layer kLabelLayer{"LABEL", 7};          // black on white, white on black
constexpr Layer kSummerLayer{"SUMMER_LABEL", 6};  // magenta: summer time, apart from the hours
// cyan: the figure eights, engraved, apart from the straight lines that read another time
constexpr Layer kMeanTimeLayer{"MEAN_TIME", 4};
// Layer 0, which every DXF has; nothing is drawn on it.
constexpr Layer kBaseLayer{"0", 7};
constexpr const Layer* kLayers[] = {&kBaseLayer,  &kCutLayer,   &kEngraveLayer,
                                    &kGuideLayer, &kLabelLayer, &kSummerLayer};
constexpr const char* kMeanTimeRole = "mean-time-line";

// The element's role and the layer it goes on.  A role not named here goes
// on ENGRAVE, or on LABEL when it is a text; the sheet's outline is cut.
struct RoleLayer {
  const char* role;
  const Layer* layer;
};

constexpr RoleLayer kRoleLayers[] = {
    {"gnomon", &kCutLayer},
    {"hour-line", &kEngraveLayer},
    {"date-line", &kEngraveLayer},
    {"substyle", &kEngraveLayer},
    {"scale-bar", &kGuideLayer},
    {"check-cross", &kGuideLayer},
    {"nodus-foot", &kGuideLayer},
    {"gnomon-shadow", &kGuideLayer},
    {"alignment-mark", &kGuideLayer},
    {"crop-mark", &kGuideLayer},
    {"summer-label", &kSummerLayer},
    {"plumb-line", &kGuideLayer},
    {"horizon-line", &kGuideLayer},
    {"meridian-line", &kGuideLayer},
    {"north-arrow", &kGuideLayer},
    {"slope-line", &kGuideLayer},
    {"level-line", &kGuideLayer},
    {"face-outline", &kCutLayer},
    {"gnomon-cut-away", &kGuideLayer},
    {"gnomon-footprint", &kGuideLayer},
    {"gnomon-face-centre", &kGuideLayer},
    {"gnomon-angle", &kGuideLayer},
    {"gnomon-nodus", &kEngraveLayer},
    {kMeanTimeRole, &kMeanTimeLayer},
};

const Layer& layerOf(const DrawingElement& element) {
  for (const RoleLayer& entry : kRoleLayers) {
    if (std::string_view(entry.role) == element.role) return *entry.layer;
  }
  return element.shape == ElementShape::text ? kLabelLayer : kEngraveLayer;
}

// UTF-8 decoded; what lies beyond printable ASCII as \U+XXXX (a control
// character, or a broken sequence, as a blank).
std::string dxfString(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = i + k < utf8.size() ? utf8[i + k] : 0;
      if ((next & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (length == 0) {
      out += ' ';
      ++i;
      continue;
    }
    i += length;
    if (code >= 0x20 && code <= kLastAscii) {
      out += static_cast<char>(code);
    } else if (code < 0x20 || code == 0x7F) {
      out += ' ';
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      std::string hex;
      for (char32_t rest = code; rest != 0 || hex.size() < 4; rest >>= 4) {
        hex.insert(hex.begin(), kHex[rest & 0xF]);
      }
      out += "\\U+" + hex;
    }
  }
  return out;
}

void writeHeader(const PlateDrawing& drawing, DxfText& dxf) {
  const long double width = drawing.sheet.width;
  const long double height = drawing.sheet.height;
  dxf.pair(0, "SECTION");
  dxf.pair(2, "HEADER");
  dxf.pair(9, "$ACADVER");
  dxf.pair(1, "AC1009");
  dxf.pair(9, "$INSBASE");
  dxf.point(0, 0.0L, 0.0L);
  dxf.pair(9, "$EXTMIN");
  dxf.point(0, 0.0L, 0.0L);
  dxf.pair(9, "$EXTMAX");
  dxf.point(0, width, height);
  dxf.pair(9, "$LIMMIN");
  dxf.number(10, 0.0L);
  dxf.number(20, 0.0L);
  dxf.pair(9, "$LIMMAX");
  dxf.number(10, width);
  dxf.number(20, height);
  dxf.pair(9, "$INSUNITS");
  dxf.integer(70, kMillimetres);
  dxf.pair(9, "$MEASUREMENT");
  dxf.integer(70, kMetric);
  dxf.pair(0, "ENDSEC");
}

void beginTable(const char* name, std::size_t entries, DxfText& dxf) {
  dxf.pair(0, "TABLE");
  dxf.pair(2, name);
  dxf.integer(70, static_cast<int>(entries));
}

void writeStyle(const char* name, long double slant, DxfText& dxf) {
  dxf.pair(0, "STYLE");
  dxf.pair(2, name);
  dxf.integer(70, 0);
  dxf.number(40, 0.0L);  // no fixed height: each text has its own
  dxf.number(41, 1.0L);
  dxf.number(50, slant);
  dxf.integer(71, 0);
  dxf.number(42, kTextSize * kCapitalHeight);
  dxf.pair(3, "txt");
  dxf.pair(4, "");
}

// One line type: its pattern's pieces, dashes positive and gaps negative.
void writeLineType(const char* name, const char* description, std::span<const long double> pieces,
                   DxfText& dxf) {
  dxf.pair(0, "LTYPE");
  dxf.pair(2, name);
  dxf.integer(70, 0);
  dxf.pair(3, description);
  dxf.integer(72, 'A');
  dxf.integer(73, static_cast<int>(pieces.size()));
  long double length = 0.0L;
  for (const long double piece : pieces) length += fabsl(piece);
  dxf.number(40, length);
  for (const long double piece : pieces) dxf.number(49, piece);
}

// Only a drawing with figure eights has their layer, so that others stay as they were.
bool hasMeanTime(const PlateDrawing& drawing) {
  for (const DrawingElement& element : drawing.elements) {
    if (std::string_view(element.role) == kMeanTimeRole) return true;
  }
  return false;
}

void writeLayer(const Layer& layer, DxfText& dxf) {
  dxf.pair(0, "LAYER");
  dxf.pair(2, layer.name);
  dxf.integer(70, 0);
  dxf.integer(62, layer.colour);
  dxf.pair(6, "CONTINUOUS");
}

void writeTables(bool meanTime, DxfText& dxf) {
  dxf.pair(0, "SECTION");
  dxf.pair(2, "TABLES");
  beginTable("LTYPE", 3, dxf);
  writeLineType("CONTINUOUS", "Solid line", {}, dxf);
  // A gap is a negative length.
  const long double dashed[] = {kDashLength, -kDashGap};
  writeLineType(kDashedType, "Dashed __ __ __", dashed, dxf);
  const long double dashDot[] = {kDashLength, -kDashGap, kDotLength, -kDashGap};
  writeLineType(kDashDotType, "Dash dot __ . __ . __", dashDot, dxf);
  dxf.pair(0, "ENDTAB");
  beginTable("LAYER", std::size(kLayers) + (meanTime ? 1 : 0), dxf);
  for (const Layer* layer : kLayers) writeLayer(*layer, dxf);
  if (meanTime) writeLayer(kMeanTimeLayer, dxf);
  dxf.pair(0, "ENDTAB");
  beginTable("STYLE", 2, dxf);
  writeStyle(kUprightStyle, 0.0L, dxf);
  writeStyle(kObliqueStyle, kItalicSlant, dxf);
  dxf.pair(0, "ENDTAB");
  beginTable("APPID", 1, dxf);
  dxf.pair(0, "APPID");
  dxf.pair(2, "ACAD");
  dxf.integer(70, 0);
  dxf.pair(0, "ENDTAB");
  dxf.pair(0, "ENDSEC");
  dxf.pair(0, "SECTION");
  dxf.pair(2, "BLOCKS");
  dxf.pair(0, "ENDSEC");
}

// The element's line type; nullptr for a solid stroke.
const char* lineTypeOf(const DrawingElement& element) {
  if (!element.dashed) return nullptr;
  return element.dashDotted ? kDashDotType : kDashedType;
}

// The entity's type and layer, and its line type unless solid (nullptr).
void beginEntity(const char* type, const std::string& layer, const char* lineType, DxfText& dxf) {
  dxf.pair(0, type);
  dxf.pair(8, layer);
  if (lineType != nullptr) dxf.pair(6, lineType);
}

void writePolyline(const std::vector<Point>& points, bool closed, const std::string& layer,
                   const char* lineType, long double height, DxfText& dxf) {
  beginEntity("POLYLINE", layer, lineType, dxf);
  dxf.integer(66, 1);  // vertices follow
  dxf.point(0, 0.0L, 0.0L);
  dxf.integer(70, closed ? kClosed : 0);
  for (const Point& p : points) {
    beginEntity("VERTEX", layer, lineType, dxf);
    dxf.point(0, p.x, height - p.y);
  }
  beginEntity("SEQEND", layer, nullptr, dxf);
}

void writeText(const DrawingElement& element, long double height, DxfText& dxf) {
  const Point at{element.points[0].x, height - element.points[0].y};
  beginEntity("TEXT", layerOf(element).name, nullptr, dxf);
  dxf.point(0, at.x, at.y);
  dxf.number(40, element.textSize * kCapitalHeight);
  dxf.pair(1, dxfString(element.text));
  if (element.italic) dxf.number(51, kItalicSlant);
  dxf.pair(7, element.italic ? kObliqueStyle : kUprightStyle);
  if (element.anchor != TextAnchor::start) {
    dxf.integer(72, element.anchor == TextAnchor::middle ? kCentred : kRight);
    dxf.point(1, at.x, at.y);
  }
}

void writeElement(const DrawingElement& element, long double height, DxfText& dxf) {
  const std::vector<Point>& p = element.points;
  const std::string layer = layerOf(element).name;
  switch (element.shape) {
    case ElementShape::line:
      if (p.size() < 2) return;
      beginEntity("LINE", layer, lineTypeOf(element), dxf);
      dxf.point(0, p[0].x, height - p[0].y);
      dxf.point(1, p[1].x, height - p[1].y);
      return;
    case ElementShape::polyline:
    case ElementShape::polygon:
      if (p.size() < 2) return;
      writePolyline(p, element.shape == ElementShape::polygon, layer, lineTypeOf(element), height,
                    dxf);
      return;
    case ElementShape::circle:
      if (p.empty()) return;
      beginEntity("CIRCLE", layer, lineTypeOf(element), dxf);
      dxf.point(0, p[0].x, height - p[0].y);
      dxf.number(40, element.radius);
      return;
    case ElementShape::text:
      if (p.empty()) return;
      writeText(element, height, dxf);
      return;
    case ElementShape::beginGroup:
    case ElementShape::endGroup:
      return;
  }
}

}  // namespace

std::string writeDxf(const PlateDrawing& drawing) {
  DxfText dxf;
  const long double height = drawing.sheet.height;
  writeHeader(drawing, dxf);
  writeTables(hasMeanTime(drawing), dxf);
  dxf.pair(0, "SECTION");
  dxf.pair(2, "ENTITIES");
  writePolyline(
      {{0.0L, 0.0L}, {drawing.sheet.width, 0.0L}, {drawing.sheet.width, height}, {0.0L, height}},
      true, kCutLayer.name, nullptr, height, dxf);
  for (const DrawingElement& element : drawing.elements) writeElement(element, height, dxf);
  dxf.pair(0, "ENDSEC");
  dxf.pair(0, "EOF");
  return dxf.text;
}
