// The contact window TFAvis, the about box TAboutBox and the versions box
// TAboutBox1. The contact address and the download page are settings of
// config.dta ("Courriel_contact", "Web_telechargement"); while one is empty
// its control says so, and a click tells which line of config.dta to complete.
#pragma once

#include <QDialog>
#include <QWidget>

#include "document_context.h"

class QLabel;
class QPushButton;

namespace almavor {

class TFAvis : public QWidget {
    Q_OBJECT
public:
    explicit TFAvis(const DocumentContext& context, QWidget* parent = nullptr);
    void Label2Click();   // the address: a mail to the authors
    void Button1Click();  // "Voir modèle"
    void Button2Click();  // "Fermer"

private:
    DocumentContext context_;
    QString address_;
};

class TAboutBox : public QWidget {
    Q_OBJECT
public:
    explicit TAboutBox(const DocumentContext& context, QWidget* parent = nullptr);
};

class TAboutBox1 : public QWidget {
    Q_OBJECT
public:
    explicit TAboutBox1(const DocumentContext& context, QWidget* parent = nullptr);
    void Button1Click();  // "OK - Téléchargement gratuit"

private:
    DocumentContext context_;
    QString page_;
};

}  // namespace almavor
