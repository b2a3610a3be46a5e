#pragma once

#include <QDialog>
#include <QTimer>

class QPushButton;
class QTextEdit;

namespace rivomar {

// The user's notice after login. "Zatvori" stays disabled for five seconds after the
// window is shown, so the notice cannot be dismissed unread.
class TForm_Obavjest : public QDialog {
    Q_OBJECT

public:
    static constexpr int VrijemeCitanjaMs = 5000;

    explicit TForm_Obavjest(QWidget *parent = nullptr);

    void PostaviTekst(const QString &obavijest);
    QPushButton *gumbZatvori() const { return zatvori_; }
    QTextEdit *tekst() const { return tekst_; }

    // Escape and the window manager's close go here; they wait for the button too.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTextEdit *tekst_;
    QPushButton *zatvori_;
    QTimer Timer1_;
};

} // namespace rivomar
