/*
 * Maps a menu name to the documents window it opens; the four text topics share TFHelp, which
 * receives the name to pick its caption and entries.
 */
#include "document_windows.h"

#include <QWidget>

#include "glossary_window.h"
#include "help_window.h"
#include "info_windows.h"

namespace almavor {

QWidget* CreateDocumentWindow(const QString& which, const DocumentContext& context, QWidget* parent) {
    QWidget* window = nullptr;
    if (which == QLatin1String("glossaire"))
        window = new TFGlos2(context, parent);
    else if (which == QLatin1String("aide") || which == QLatin1String("aide2") || which == QLatin1String("ouvrages") ||
             which == QLatin1String("lisezmoi"))
        window = new TFHelp(which, context, parent);
    else if (which == QLatin1String("avis"))
        window = new TFAvis(context, parent);
    else if (which == QLatin1String("apropos"))
        window = new TAboutBox(context, parent);
    else if (which == QLatin1String("versions"))
        window = new TAboutBox1(context, parent);
    if (window) {
        // Qt::Window makes it a separate top-level window even though it has a parent.
        // WA_DeleteOnClose frees it on close, so the caller keeps no ownership. An unknown name
        // allocates nothing.
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

}  // namespace almavor
