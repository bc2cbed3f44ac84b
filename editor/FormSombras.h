// The shades form: the setback R, the overhang L and D, and the dimensions L
// and H of up to four obstacles of one face, held in the hidden rows 12 to 22
// of that face's column of the faces grid.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QTableWidget;

namespace planvik {

class TfrmSombras : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSombras(QWidget* padre);

    // The grid whose column Tag the form edits.
    void PonerRejilla(QTableWidget* rejilla) { rejilla_ = rejilla; }
    // Loads the eleven edits from the column Tag (FormShow).
    void Cargar();
    // "Aceptar": converts and stores the values, sets Tag to -1 when
    // something changed, and closes. A value that its row's rule refuses (a
    // text that is not a number, a negative dimension, a setback, overhang
    // or obstacle height above 10 km, an obstacle farther than 20 000 km) is
    // told naming the face and the field, and the form stays open with every
    // text as typed and nothing stored. An edit still showing the text it
    // was loaded with stores the value its cell stood for (the cell shows a
    // stored value rounded), not the rounded text. The cells show what is
    // stored as the grid writes its numbers, each standing for its value, so
    // that the form reopened shows what it first showed.
    void Button1Click();

    int Tag = 0;
    bool modificado = false;
    QLineEdit* LabeledEdit[12];  // 1 to 11, as the form's edits

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTableWidget* rejilla_ = nullptr;
    QString cargados_[12];    // the texts loaded into the edits, or shown for a number typed
    float valores_[12] = {};  // the values those texts stand for
};

}  // namespace planvik
