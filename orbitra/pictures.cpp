/*
 * Loads Orbitra's pictures from one folder and, when a picture cannot be read, draws a disc in a
 * colour chosen by id instead. PictureStore::Load is the only reader. It records a failure message
 * in problems_, once per path unless reportEachTime is set, and TakeProblems hands those messages
 * to the interface thread, which shows them through ShowWarning. Sprite caches pixmaps by id in
 * sprites_ and Tile caches the background in tile_, while Picture, AboutPicture and Icon read
 * their file again on every call. SpriteFile and SpriteSize turn an id into a file name and a
 * size, using the comet and sun id ranges and then the planet and satellite tables.
 */
#include "pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>

#include "orbit_geometry.h"
#include "widgets.h"

namespace orbitra {

using almavor::Q;

namespace {

// A function-local static, so the sink exists from its first use whatever the order of static
// initialisation; an empty function means the real message box is used.
WarningSink& Sink() {
    static WarningSink sink;
    return sink;
}


}  // namespace

// Passing an empty function brings back the default message box.
void SetWarningSink(WarningSink sink) { Sink() = std::move(sink); }

void ShowWarning(QWidget* parent, const QString& text) {
    if (Sink()) {
        Sink()(parent, text);
        return;
    }
    // Plain-text format makes a path or message containing markup characters show literally.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orbitra"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Resolved from programFolder; for example "/opt/x/bin" gives "/opt/x/share/orbitra" once
// cleanPath folds the "bin/..", but only when that folder exists.
QString PictureFolder(const QString& programFolder) {
    const QDir shared(QDir(programFolder).filePath(QStringLiteral("../share/orbitra")));
    if (shared.exists()) return QDir::cleanPath(shared.absolutePath());
    return programFolder;
}

// Comet ids 134..137 give comet-1..comet-4 (136 - 133 = 3 gives "comet-3.png") and ids 138 and 139
// give sun-1 and sun-2. Any other id is matched by bitmapId, first in the planet table and then in
// the satellite table, and the lowercased table name becomes the file name.
QString SpriteFile(int id) {
    if (id >= 134 && id <= 137) return QStringLiteral("comet-%1.png").arg(id - 133);
    if (id == 138 || id == 139) return QStringLiteral("sun-%1.png").arg(id - 137);
    for (const PlanetSpec& p : kPlanets)
        if (p.bitmapId == id) return QString::fromLatin1(p.name).toLower() + QStringLiteral(".png");
    for (const SatelliteSpec& s : kSatellites)
        if (s.bitmapId == id) return QString::fromLatin1(s.name).toLower() + QStringLiteral(".png");
    return {};
}

// Any id that is not a comet, a sun or a planet in the table gets the satellite size, so the order
// of these checks decides the result.
QSize SpriteSize(int id) {
    if (id >= 134 && id <= 137) return {kCometWidth, kCometHeight};
    if (id == 138 || id == 139) return {kSunSize, kSunSize};
    for (const PlanetSpec& p : kPlanets)
        if (p.bitmapId == id) return {p.width, p.height};
    return {kSatelliteSize, kSatelliteSize};
}

// Ids listed in one case share a colour; any id not listed falls through to a neutral grey.
QColor BodyColour(int id) {
    switch (id) {
        case 134: case 135: case 136: case 137: return {200, 225, 255};
        case 138: case 139: return {255, 200, 60};
        case 140: case 156: return {160, 150, 140};
        case 141: case 157: return {230, 205, 140};
        case 142: case 159: return {60, 120, 210};
        case 143: case 158: return {200, 95, 50};
        case 144: case 160: return {205, 170, 130};
        case 145: case 161: return {220, 198, 145};
        case 146: case 163: return {70, 110, 215};
        case 147: case 162: return {160, 220, 228};
        case 148: case 164: return {200, 180, 155};
        default: return {190, 190, 190};
    }
}

PictureStore::PictureStore(QString folder, Language language) : folder_(std::move(folder)), language_(language) {}

QImage PictureStore::Load(const QString& fileName, bool reportEachTime) {
    const QString path = QDir(folder_).filePath(fileName);
    QImageReader reader(path);
    QImage image = reader.read();
    // reported_ is filled even when reportEachTime forced the report, so a later quiet load of the
    // same path stays silent.
    if (image.isNull() && (reportEachTime || !reported_.contains(path))) {
        reported_.insert(path);
        // A missing file gets the language's text 200 followed by the native path; any other read
        // failure uses the reader's own error text.
        if (!QFileInfo::exists(path) || reader.error() == QImageReader::FileNotFoundError)
            problems_.append(Q(Text(200, language_)) + QDir::toNativeSeparators(path));
        else
            problems_.append(reader.errorString() + QStringLiteral(" : ") + QDir::toNativeSeparators(path));
    }
    return image;
}

// Fills the pixmap transparent, then paints an antialiased circle as wide as the shorter side,
// centred; for example 78 x 100 gives a 78-pixel circle starting 11 pixels down.
QPixmap PictureStore::Disc(int id, int width, int height) const {
    QPixmap disc(width, height);
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(BodyColour(id));
    const int side = std::min(width, height);
    p.drawEllipse(QRectF((width - side) / 2.0, (height - side) / 2.0, side, side));
    return disc;
}

// The disc made for a missing sprite is cached as well, so each id's file is tried only once and
// later calls return the cached pixmap.
const QPixmap& PictureStore::Sprite(int id) {
    auto found = sprites_.find(id);
    if (found != sprites_.end()) return *found;
    const QSize size = SpriteSize(id);
    QImage image = Load(SpriteFile(id));
    QPixmap sprite = image.isNull() ? Disc(id, size.width(), size.height()) : QPixmap::fromImage(image);
    return *sprites_.insert(id, sprite);
}

// A null tile_ means the tile has not been loaded yet. After one attempt it is never null again,
// because a failure leaves a 250 x 250 black tile, so the file is read at most once.
const QPixmap& PictureStore::Tile() {
    if (tile_.isNull()) {
        const QImage image = Load(QStringLiteral("sky.png"));
        if (image.isNull()) {
            tile_ = QPixmap(250, 250);
            tile_.fill(Qt::black);
        } else {
            tile_ = QPixmap::fromImage(image);
        }
    }
    return tile_;
}

// This is the only loader that passes reportEachTime through; every other one keeps the
// once-per-run rule.
QImage PictureStore::Picture(const QString& baseName, bool reportEachTime) {
    return Load(baseName + QStringLiteral(".jpg"), reportEachTime);
}

QPixmap PictureStore::AboutPicture(const QString& name, int bitmapId) {
    const QImage image = Load(QStringLiteral("about-") + name.toLower() + QStringLiteral(".png"));
    if (!image.isNull()) return QPixmap::fromImage(image);
    // Only id 161 gets a 78 x 100 disc; every other id gets a 100 x 100 disc.
    return bitmapId == 161 ? Disc(bitmapId, 78, 100) : Disc(bitmapId, 100, 100);
}

QPixmap PictureStore::Icon() {
    const QImage image = Load(QStringLiteral("orbitra-icon.png"));
    // The fallback icon is a 64 x 64 disc in the colour of id 138.
    return image.isNull() ? Disc(138, 64, 64) : QPixmap::fromImage(image);
}

// Swapping with an empty list hands over the messages and empties problems_ in one step, so each
// message is returned by one call only; reported_ is left untouched, so the same file stays quiet
// afterwards.
QStringList PictureStore::TakeProblems() {
    QStringList taken;
    taken.swap(problems_);
    return taken;
}

}  // namespace orbitra
