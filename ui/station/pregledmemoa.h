#pragma once

#include <QDialog>

class QTextEdit;

namespace rivomar {

// The full-window editor of a memo: the station's comment or history, or a year's comment.
// It is bound to no field, so whatever the user changes here is never stored; the text
// can be loaded from and saved to a file. Escape closes it.
class PregledMemoa : public QDialog {
    Q_OBJECT

public:
    explicit PregledMemoa(QWidget *parent = nullptr);

    QTextEdit *tekst() const { return tekst_; }
    // Clears the editor and puts the memo in, formatted when it is RTF.
    void PostaviMemo(const QString &memo);

private:
    void ucitaj();
    void spremiKao();

    QTextEdit *tekst_;
};

} // namespace rivomar
