// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open_port_picture.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

// The figure is laid out on a 599 x 499 sheet and scaled to the size asked for.
// Every outline goes through Sketcher::Wobble, which lets the line drift a
// little as a hand would; the random source has a fixed seed, so the picture
// comes out identical every time.

namespace {

// These are doubles so that dividing the integer image size by them gives a fractional scale: an
// image 300 wide is drawn at about 0.5, not 0.
constexpr double kSheetWidth = 599;
constexpr double kSheetHeight = 499;

const QColor kPaper(0xff, 0xfa, 0xee);
const QColor kRays(0xff, 0xe4, 0x9a);
const QColor kInk(0x1d, 0x1b, 0x1a);
const QColor kSkin(0xf4, 0xb8, 0x94);
const QColor kFaceTop(0xd8, 0x3a, 0x2a);
const QColor kFaceBottom(0xf2, 0x9a, 0x7a);
const QColor kShirt(0x6f, 0xa8, 0xdc);
const QColor kTrousers(0x44, 0x50, 0x6b);
const QColor kShoes(0x3a, 0x2a, 0x20);
const QColor kTie(0xc6, 0x28, 0x28);
const QColor kMouth(0x6e, 0x0e, 0x0e);
const QColor kTongue(0xe5, 0x73, 0x73);
const QColor kLetters(0xe5, 0x25, 0x1d);
const QColor kSteam(0xd6, 0xdc, 0xe4);

// Draws hand-like shapes on a painter it borrows, which must outlive it. All the jitter comes from
// one random stream, so the order of calls is part of the picture: a shape added or removed shifts
// the wobble of everything drawn after it.
class Sketcher {
 public:
  Sketcher(QPainter& painter, unsigned seed) : painter_(painter), random_(seed) {}

  // Evenly spread between -amount and amount. Each call advances the shared stream.
  double Jitter(double amount) {
    return std::uniform_real_distribution<double>(-amount, amount)(random_);
  }

  // A copy of the outline resampled every few pixels, each point pushed off
  // by a drift that changes slowly along the line, joined by smooth curves.
  QPainterPath Wobble(const QPainterPath& path, double amount) {
    QPainterPath out;
    // Curves are flattened into polygons, one for each subpath, so the separate strokes of a
    // letter stay separate.
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
      std::vector<QPointF> points = Resample(polygon, 6.0);
      if (points.size() < 2) continue;
      QPointF drift(Jitter(amount), Jitter(amount));
      for (QPointF& point : points) {
        // Three quarters of the old drift is kept and at most half of amount is added, so
        // neighbouring points move together. The drift stays within twice amount on each axis:
        // with 1.2 a point moves at most 2.4 units across and 2.4 down.
        drift = drift * 0.75 + QPointF(Jitter(amount), Jitter(amount)) * 0.5;
        point += drift;
      }
      out.moveTo(points.front());
      // The points serve as control points and the curve passes through the midpoints between
      // them, which leaves no corners. With four points, P1 bends the line to the middle of P1 and
      // P2, P2 bends it to the middle of P2 and P3, and the closing line reaches P3. Two points
      // give just that line.
      for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        out.quadTo(points[i], (points[i] + points[i + 1]) / 2);
      }
      out.lineTo(points.back());
    }
    return out;
  }

  // Colour laid in a little off the line, then the line inked over it, with a
  // second fainter pass for the sketchy look.
  void Shape(const QPainterPath& path, const QBrush& fill, double line_width = 4.0) {
    // The fill is the exact outline moved by up to 1.5 units each way, while the ink wobbles
    // separately, so colour and line do not quite match.
    painter_.fillPath(path.translated(Jitter(1.5), Jitter(1.5)), fill);
    Line(path, line_width);
  }

  void Line(const QPainterPath& path, double width, const QColor& colour = kInk) {
    // Each pass calls Wobble anew, so the faint line strays from the main one instead of lying
    // under it. Widths are in the painter's units and scale with the picture.
    painter_.strokePath(Wobble(path, 1.2), RoundPen(colour, width));
    QColor faint = colour;
    faint.setAlphaF(0.35);
    painter_.strokePath(Wobble(path, 1.6), RoundPen(faint, width * 0.5));
  }

  static QPen RoundPen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  }

  QPainter& painter() { return painter_; }

 private:
  // Places points at equal distances along the whole polygon, not afresh on each side, and keeps
  // both ends. An empty polygon gives no points, which Wobble skips.
  static std::vector<QPointF> Resample(const QPolygonF& polygon, double step) {
    std::vector<QPointF> points;
    if (polygon.isEmpty()) return points;
    points.push_back(polygon.front());
    double carried = 0.0;
    for (qsizetype i = 1; i < polygon.size(); ++i) {
      const QPointF from = polygon[i - 1];
      const QPointF to = polygon[i];
      const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
      // carried is the length walked since the last point. With step 6 and two sides of 10, the
      // first side gets a point at 6 and carries 4, so the second gets points at 2 and 8 and
      // carries 2. Sides shorter than the step add up until a point is due, and a side of no
      // length never enters the loop, so nothing is divided by zero.
      double at = step - carried;
      for (; at < length; at += step) points.push_back(from + (to - from) * (at / length));
      carried = length - (at - step);
    }
    // The end seldom falls on a whole step; without this the line would stop short of it.
    if (points.back() != polygon.back()) points.push_back(polygon.back());
    return points;
  }

  QPainter& painter_;
  std::mt19937 random_;
};

QPainterPath Ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  path.addPolygon(QPolygonF(corners));
  // addPolygon leaves the last side open, and the inked outline would lack it.
  path.closeSubpath();
  return path;
}

// The outline of a limb: a thick line from joint to joint with round ends.
QPainterPath Limb(std::initializer_list<QPointF> joints, double thickness) {
  QPainterPath bone;
  bone.addPolygon(QPolygonF(joints));
  QPainterPathStroker stroker;
  stroker.setWidth(thickness);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // simplified merges the overlapping parts of the stroke, so no inner lines are inked at a bent
  // joint.
  return stroker.createStroke(bone).simplified();
}

// Takes the painter itself, since nothing here is jittered and no random numbers are used up.
void DrawBackground(QPainter& painter) {
  painter.fillRect(QRectF(0, 0, kSheetWidth, kSheetHeight), kPaper);
  // A burst of rays behind the man, the comic-strip sign of a loud shout.
  const QPointF centre(300, 250);
  constexpr int kRayCount = 18;
  for (int ray = 0; ray < kRayCount; ++ray) {
    // The rays stand 20 degrees apart and reach 5 degrees to each side, so rays and gaps are
    // equally wide. Their length of 420 passes the farthest corner of the sheet, about 391 from
    // the centre.
    const double angle = 2 * std::numbers::pi * ray / kRayCount;
    const double half = std::numbers::pi / kRayCount / 2;
    QPainterPath wedge;
    wedge.moveTo(centre);
    wedge.lineTo(centre + 420 * QPointF(std::cos(angle - half), std::sin(angle - half)));
    wedge.lineTo(centre + 420 * QPointF(std::cos(angle + half), std::sin(angle + half)));
    wedge.closeSubpath();
    painter.fillPath(wedge, kRays);
  }
  // A faint shadow on the ground; the shoes are drawn over it later.
  painter.fillPath(Ellipse(QPointF(300, 482), 120, 11), QColor(0, 0, 0, 40));
}

// The trousers start at 392, above the shirt's lower edge at 400, so the body drawn later leaves
// no gap at the waist.
void DrawLegs(Sketcher& pen) {
  pen.Shape(Polygon({{250, 392}, {300, 392}, {286, 472}, {242, 472}}), kTrousers);
  pen.Shape(Polygon({{300, 392}, {352, 392}, {362, 472}, {318, 472}}), kTrousers);
  pen.Shape(Ellipse(QPointF(254, 478), 34, 12), kShoes);
  pen.Shape(Ellipse(QPointF(348, 478), 34, 12), kShoes);
}

// Drawn before the body, so the shirt covers the shoulder end. Sleeve and forearm share the joint
// at 206, 352 and must move together.
void DrawHipArm(Sketcher& pen) {
  pen.Shape(Limb({{244, 304}, {206, 352}}, 32), kShirt);
  pen.Shape(Limb({{206, 352}, {244, 384}}, 24), kSkin);
  pen.Shape(Ellipse(QPointF(250, 386), 14, 13), kSkin);
}

void DrawBody(Sketcher& pen) {
  // The neck goes first: the shirt then covers its lower end and the head its upper one.
  pen.Shape(Polygon({{285, 262}, {315, 262}, {316, 298}, {284, 298}}), kSkin);
  QPainterPath torso;
  torso.moveTo(234, 306);
  torso.cubicTo(238, 290, 255, 286, 272, 286);
  torso.lineTo(328, 286);
  torso.cubicTo(345, 286, 362, 290, 366, 306);
  torso.lineTo(356, 400);
  torso.lineTo(244, 400);
  torso.closeSubpath();
  pen.Shape(torso, kShirt);
  // Collar, tie and belt.
  pen.Shape(Polygon({{280, 287}, {300, 312}, {286, 318}}), Qt::white, 3);
  // The mirror image of the other collar wing about x = 300.
  pen.Shape(Polygon({{320, 287}, {300, 312}, {314, 318}}), Qt::white, 3);
  pen.Shape(Polygon({{294, 304}, {306, 304}, {310, 366}, {300, 378}, {290, 366}}), kTie, 3);
  pen.Shape(Polygon({{245, 388}, {355, 388}, {354, 402}, {246, 402}}), kShoes, 3);
}

// Drawn after the body, so the sleeve lies over the shirt. The forearm ends under the fist, which
// is drawn later.
void DrawRaisedArm(Sketcher& pen) {
  pen.Shape(Limb({{352, 306}, {424, 264}}, 34), kShirt);
  pen.Shape(Limb({{424, 264}, {452, 204}}, 26), kSkin);
}

void DrawFist(Sketcher& pen) {
  QPainter& painter = pen.painter();
  painter.save();
  // The fist is laid out around its own centre, then moved and tilted 12 degrees anticlockwise.
  // Without the matching restore everything drawn later would be moved and tilted too.
  painter.translate(456, 178);
  painter.rotate(-12);
  QPainterPath fist;
  fist.addRoundedRect(QRectF(-30, -26, 60, 50), 18, 18);
  pen.Shape(fist, kSkin);
  // Knuckles facing the viewer: three creases and the thumb across them.
  for (const double x : {-12.0, 3.0, 17.0}) {
    QPainterPath crease;
    crease.moveTo(x, -24);
    crease.quadTo(x - 2, -12, x, 0);
    pen.Line(crease, 3);
  }
  QPainterPath thumb;
  thumb.moveTo(-28, 4);
  thumb.cubicTo(-12, -4, 10, -2, 22, 6);
  pen.Line(thumb, 3);
  painter.restore();
}

// Arcs on both sides of the fist that show it shaking.
void DrawShakeLines(Sketcher& pen) {
  for (const double side : {-1.0, 1.0}) {
    for (int arc = 0; arc < 3; ++arc) {
      // Mirrored about x = 456, the fist's centre. The three arcs stand 46, 58 and 70 away, each
      // taller than the last and thinner: 3.5, 2.9 and 2.3.
      const double reach = 46 + 12 * arc;
      QPainterPath swing;
      swing.moveTo(456 + side * reach, 150 - 6 * arc);
      swing.quadTo(456 + side * (reach + 10), 178, 456 + side * reach, 206 + 6 * arc);
      pen.Line(swing, 3.5 - 0.6 * arc);
    }
  }
}

void DrawHead(Sketcher& pen) {
  // The ears are centred on the face's left and right edges, 242 and 358, and drawn first, so the
  // face hides their inner halves.
  pen.Shape(Ellipse(QPointF(242, 214), 11, 17), kFaceBottom);
  pen.Shape(Ellipse(QPointF(358, 214), 11, 17), kFaceBottom);

  QLinearGradient rage(QPointF(300, 146), QPointF(300, 274));
  rage.setColorAt(0.0, kFaceTop);
  // The red fades out 0.6 of the way down, at about y = 223; below that the colour is even.
  rage.setColorAt(0.6, kFaceBottom);
  rage.setColorAt(1.0, kFaceBottom);
  pen.Shape(Ellipse(QPointF(300, 210), 58, 64), rage);

  // A few stiff hairs on the bald top.
  for (const double x : {284.0, 298.0, 312.0}) {
    QPainterPath hair;
    hair.moveTo(x, 148);
    // The last term draws the tips together: hairs rooted at 284, 298 and 312 end near 294, 302
    // and 310.
    hair.quadTo(x - 8, 134, x + 4 - (x - 298) * 0.4, 124);
    pen.Line(hair, 3);
  }

  // Brows pulled down towards the nose, glaring eyes.
  pen.Shape(Polygon({{256, 184}, {294, 200}, {292, 209}, {254, 194}}), kInk, 3);
  pen.Shape(Polygon({{344, 184}, {306, 200}, {308, 209}, {346, 194}}), kInk, 3);
  pen.Shape(Ellipse(QPointF(276, 214), 11, 7), Qt::white, 3);
  pen.Shape(Ellipse(QPointF(324, 214), 11, 7), Qt::white, 3);
  // Set on the painter for the pupils and not put back. The later shapes are unaffected, because
  // fillPath and strokePath are given their own brush and pen. The pupils sit 4 units inward from
  // the eyes' centres.
  pen.painter().setBrush(kInk);
  pen.painter().setPen(Qt::NoPen);
  pen.painter().drawEllipse(QPointF(280, 215), 4, 4);
  pen.painter().drawEllipse(QPointF(320, 215), 4, 4);

  QPainterPath nose;
  nose.moveTo(301, 214);
  nose.quadTo(290, 232, 296, 236);
  nose.quadTo(302, 239, 308, 234);
  pen.Line(nose, 3);

  // The shouting mouth: dark, with the upper teeth and the tongue showing.
  QPainterPath mouth;
  mouth.moveTo(274, 246);
  mouth.quadTo(300, 238, 326, 246);
  mouth.quadTo(324, 270, 300, 272);
  mouth.quadTo(276, 270, 274, 246);
  mouth.closeSubpath();
  QPainter& painter = pen.painter();
  painter.fillPath(mouth, kMouth);
  painter.save();
  // The clip keeps teeth and tongue inside the mouth, so their shapes may run past its edge: the
  // tongue is centred below the lower lip and just its top shows. The restore must follow, or all
  // later drawing would be clipped too. The outline is inked afterwards to cover the seams.
  painter.setClipPath(mouth);
  painter.fillRect(QRectF(270, 236, 60, 13), Qt::white);
  painter.fillPath(Ellipse(QPointF(300, 274), 18, 9), kTongue);
  painter.restore();
  pen.Line(mouth, 3.5);

  // The anger mark on the forehead: four bent strokes around a point.
  painter.save();
  painter.translate(332, 166);
  for (int quarter = 0; quarter < 4; ++quarter) {
    QPainterPath bend;
    bend.moveTo(4, -12);
    bend.quadTo(4, -4, 12, -4);
    pen.Line(bend, 4, kMouth);
    // The turns add up, so one bend drawn four times makes the whole mark.
    painter.rotate(90);
  }
  painter.restore();
}

void DrawSteam(Sketcher& pen) {
  // Centres and sizes are paired by index, so the two arrays must keep the same length.
  const QPointF puffs[] = {{222, 186}, {208, 162}, {216, 136}, {374, 184}, {382, 160}};
  const double sizes[] = {12, 15, 11, 10, 12};
  for (std::size_t i = 0; i < std::size(puffs); ++i) {
    pen.Shape(Ellipse(puffs[i], sizes[i], sizes[i] * 0.85), kSteam, 2.5);
  }
}

// --- The lettering -------------------------------------------------------
// Each letter is a few pen strokes on a cell one unit high; width is its
// advance in the same unit.

struct Glyph {
  // The advance without the gap: 0.62 at a letter height of 66 is about 41 units.
  double width;
  QPainterPath strokes;
};

Glyph LetterO() {
  QPainterPath p;
  const QRectF oval(0.02, 0.0, 0.56, 1.0);
  // Angles run anticlockwise from three o'clock, so 100 is just left of the top.
  p.arcMoveTo(oval, 100);
  p.arcTo(oval, 100, 360);
  p.arcTo(oval, 100, 25);  // the pen runs on past where it started
  return {0.62, p};
}

Glyph LetterT() {
  QPainterPath p;
  p.moveTo(0.0, 0.04);
  p.lineTo(0.6, 0.0);
  p.moveTo(0.3, 0.02);
  p.lineTo(0.31, 1.0);
  return {0.62, p};
}

Glyph LetterK() {
  QPainterPath p;
  p.moveTo(0.06, 0.0);
  p.lineTo(0.06, 1.0);
  p.moveTo(0.52, 0.0);
  p.quadTo(0.25, 0.36, 0.08, 0.52);
  p.moveTo(0.22, 0.42);
  p.quadTo(0.36, 0.72, 0.56, 1.0);
  return {0.58, p};
}

Glyph LetterP() {
  QPainterPath p;
  p.moveTo(0.06, 1.0);
  p.lineTo(0.06, 0.0);
  p.lineTo(0.24, 0.0);
  p.cubicTo(0.56, 0.0, 0.56, 0.5, 0.24, 0.5);
  p.lineTo(0.07, 0.5);
  return {0.52, p};
}

Glyph LetterIShort() {
  QPainterPath p;
  p.moveTo(0.05, 0.0);
  p.lineTo(0.05, 1.0);
  p.lineTo(0.55, 0.0);
  p.lineTo(0.55, 1.0);
  // The mark above the letter has negative heights, outside the one-unit cell, so it takes up room
  // above the line.
  p.moveTo(0.16, -0.22);
  p.quadTo(0.3, -0.04, 0.44, -0.22);
  return {0.62, p};
}

Glyph LetterPe() {
  QPainterPath p;
  p.moveTo(0.05, 1.0);
  p.lineTo(0.05, 0.0);
  p.lineTo(0.55, 0.0);
  p.lineTo(0.55, 1.0);
  return {0.62, p};
}

Glyph LetterE() {
  QPainterPath p;
  p.moveTo(0.5, 0.0);
  p.lineTo(0.06, 0.0);
  p.lineTo(0.06, 1.0);
  p.lineTo(0.52, 1.0);
  p.moveTo(0.07, 0.48);
  p.lineTo(0.42, 0.5);
  return {0.54, p};
}

Glyph LetterN() {
  QPainterPath p;
  p.moveTo(0.05, 1.0);
  p.lineTo(0.05, 0.0);
  p.lineTo(0.55, 1.0);
  p.lineTo(0.55, 0.0);
  return {0.62, p};
}

Glyph LetterR() {
  // The letter P with a leg added; the advance is widened to make room for it.
  Glyph r = LetterP();
  r.strokes.moveTo(0.22, 0.5);
  r.strokes.quadTo(0.36, 0.72, 0.52, 1.0);
  r.width = 0.56;
  return r;
}

Glyph Exclamation() {
  QPainterPath p;
  p.moveTo(0.09, 0.0);
  p.lineTo(0.07, 0.68);
  // The dot is a stroke of about 1.3 units once scaled; the pen's round ends make it a dot.
  p.moveTo(0.07, 0.93);
  p.lineTo(0.075, 0.95);
  return {0.2, p};
}

// The hand's letters: the Cyrillic ones of the Russian words and the Latin
// ones of the English; a letter without a glyph is left out.
std::optional<Glyph> GlyphOf(QChar letter) {
  // Upper-casing lets small letters match too. Look-alike Cyrillic and Latin letters are different
  // characters, so each needs its own case label.
  switch (letter.toUpper().unicode()) {
    case u'О':
    case u'O': return LetterO();
    case u'Т':
    case u'T': return LetterT();
    case u'К': return LetterK();
    case u'Р':
    case u'P': return LetterP();
    case u'Й': return LetterIShort();
    case u'П': return LetterPe();
    case u'E': return LetterE();
    case u'N': return LetterN();
    case u'R': return LetterR();
    case u'!': return Exclamation();
    default: return std::nullopt;
  }
}

void DrawWords(Sketcher& pen, const QString& words) {
  constexpr double kLetterHeight = 66;
  constexpr double kGap = 0.11;
  constexpr double kSpace = 0.42;

  std::vector<QPainterPath> strokes;
  double x = 0;
  for (const QChar letter : words) {
    if (letter == u' ') {
      x += kSpace * kLetterHeight;
      continue;
    }
    const std::optional<Glyph> shape = GlyphOf(letter);
    // A letter without a glyph takes no room and uses no random numbers, so the others close up as
    // if it were absent.
    if (!shape) continue;
    const Glyph& glyph = *shape;
    // The size varies by up to 6 percent, but the advance below uses the plain height, so uneven
    // letters do not upset the spacing.
    const double scale = kLetterHeight * (1.0 + pen.Jitter(0.06));
    QTransform place;
    // QTransform applies the last call first: the cell is scaled, centred on zero, tilted about
    // the middle of its top edge, then moved to its place.
    place.translate(x + glyph.width * kLetterHeight / 2, pen.Jitter(4));
    place.rotate(pen.Jitter(6));
    place.translate(-glyph.width * scale / 2, 0);
    place.scale(scale, scale);
    strokes.push_back(place.map(glyph.strokes));
    x += (glyph.width + kGap) * kLetterHeight;
  }
  // Takes off the gap after the last letter, which would push the words left of centre. Two
  // letters of width 0.62 advance x to 96.4 and give a line of 89.1.
  const double line_width = x - kGap * kLetterHeight;

  // The line climbs a little to the right, as quick writing does.
  QTransform line;
  line.translate(kSheetWidth / 2, 74);
  // Negative angles turn anticlockwise, as y grows downwards, so the right end rises.
  line.rotate(-2.5);
  line.translate(-line_width / 2, -kLetterHeight / 2);

  QPainter& painter = pen.painter();
  std::vector<QPainterPath> inked;
  // The wobble comes after the mapping, since its step of 6 and drift are in sheet units and a
  // letter cell is one unit high. The result is kept so that both passes below follow the same
  // line.
  for (const QPainterPath& stroke : strokes) inked.push_back(pen.Wobble(line.map(stroke), 1.0));
  // The ink of all strokes goes down before any red, so one letter's edge never cuts across
  // another's colour. Widths 14 and 8 leave a dark rim of 3 on each side.
  for (const QPainterPath& stroke : inked) painter.strokePath(stroke, Sketcher::RoundPen(kInk, 14));
  for (const QPainterPath& stroke : inked) {
    painter.strokePath(stroke, Sketcher::RoundPen(kLetters, 8));
  }
}

}  // namespace

QImage DrawOpenPortPicture(int width, int height, const QString& words) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kPaper);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on all drawing is in sheet units. The two directions scale separately, so a size of
  // other proportions stretches the picture.
  painter.scale(width / kSheetWidth, height / kSheetHeight);

  // The fixed seed and the fixed order below repeat the same wobble on each call. The words come
  // last, so a change of language alters the lettering and leaves the man as he was.
  Sketcher pen(painter, 0x5e41a1u);
  DrawBackground(painter);
  DrawLegs(pen);
  DrawHipArm(pen);
  DrawBody(pen);
  DrawRaisedArm(pen);
  DrawHead(pen);
  DrawFist(pen);
  DrawShakeLines(pen);
  DrawSteam(pen);
  DrawWords(pen, words);
  return image;
}
