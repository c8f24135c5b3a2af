// The documents windows opened from the main menu: the glossary (TFGlos2),
// the texts window (TFHelp) on its four topics, the contact window (TFAvis),
// the about box (TAboutBox) and the versions box (TAboutBox1). Their texts
// are files of the program folder; the windows find, show, print and (for
// TFHelp) save them.
#pragma once

#include <QString>

#include "document_context.h"

class QWidget;

namespace almavor {

// A new, not yet shown, top-level window that frees itself when closed:
// which is "glossaire", "aide", "aide2", "ouvrages", "lisezmoi", "avis",
// "apropos" or "versions". nullptr for any other name.
QWidget* CreateDocumentWindow(const QString& which, const DocumentContext& context, QWidget* parent);

}  // namespace almavor
