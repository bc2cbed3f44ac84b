// The picture help window and the about window.
#pragma once

#include <QDialog>

#include <string>

class QLabel;

namespace planvik {

// A tool window showing one help picture, without blocking.
class TfrmAyuda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAyuda(QWidget* padre);
    // Loads the picture, sizes the window and the picture, sets the caption
    // and shows the window. False when the picture cannot be loaded.
    bool Mostrar(const std::string& ruta, int ancho, int alto, const std::string& titulo);
    QLabel* Image3;
};

class TfrmAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcercaDe(QWidget* padre);
    // The clickable area: opens the maker's page (HALVORA_WEB, else the manual).
    void Panel1Click();
    QLabel* Image4;
    QLabel* Image1;
    QLabel* Memo1;
    QLabel* Label1;
    QWidget* Panel1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace planvik
