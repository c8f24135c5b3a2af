// Orbitra's pictures: the sprites, the background tile, the About pictures
// and the close-up and banner pictures, all read from one folder: share/orbitra
// beside the program's bin folder once installed (and in the build folder), or
// the program's own folder when that one is missing.
// A file that is missing or unreadable is reported once (the user-interface
// thread shows the message) and the program goes on with a plain disc in the
// body's colour instead.
#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "orbit_texts.h"

class QWidget;

namespace orbitra {

// Shows a warning box; tests replace it to collect the messages.
using WarningSink = std::function<void(QWidget* parent, const QString& text)>;
void SetWarningSink(WarningSink sink);
void ShowWarning(QWidget* parent, const QString& text);

// Colour of the plain disc drawn for a body whose picture is missing.
QColor BodyColour(int id);

class PictureStore {
public:
    PictureStore(QString folder, Language language);

    const QString& Folder() const { return folder_; }

    // A sprite by its id (134..164 as in the tables): loaded once.
    const QPixmap& Sprite(int id);
    // The 250 x 250 background tile (black when missing).
    const QPixmap& Tile();
    // A picture "<base>.jpg" (close-up or banner), null when it cannot be read.
    // With reportEachTime, a failure is told at every try (a close-up the user
    // asks for again), not once in the run.
    QImage Picture(const QString& baseName, bool reportEachTime = false);
    // The About picture of a planet (100 x 100, Saturn 78 x 100), a disc when missing.
    QPixmap AboutPicture(const QString& name, int bitmapId);
    QPixmap Icon();

    // The messages of the files found missing or unreadable since the last
    // call; each file is named once in the whole run, unless asked for again
    // with reportEachTime.
    QStringList TakeProblems();

private:
    QImage Load(const QString& fileName, bool reportEachTime = false);
    QPixmap Disc(int id, int width, int height) const;

    QString folder_;
    Language language_;
    QHash<int, QPixmap> sprites_;
    QPixmap tile_;
    QSet<QString> reported_;
    QStringList problems_;
};

// The folder of the pictures for a program in programFolder: its
// ../share/orbitra when it exists, else programFolder itself.
QString PictureFolder(const QString& programFolder);

// The sprite file of an id ("earth.png", "comet-2.png"...), empty for none.
QString SpriteFile(int id);
// The size of a sprite in pixels.
QSize SpriteSize(int id);

}  // namespace orbitra
