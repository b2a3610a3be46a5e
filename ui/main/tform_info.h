#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace rivomar {

// The small window shown, without waiting, while a long load runs.
class TForm_info : public QDialog {
    Q_OBJECT

public:
    static inline const QString PrviRedak = QStringLiteral("Učitavanje podataka u tijeku ...");

    explicit TForm_info(QWidget *parent = nullptr);

    QLabel *Label1() const { return label1_; }
    QLabel *Label2() const { return label2_; }
    QProgressBar *ProgressBar1() const { return traka_; }
    // Shows the window and paints it at once, before the load blocks the loop.
    void PrikaziOdmah();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *label1_;
    QLabel *label2_;
    QProgressBar *traka_;
};

} // namespace rivomar
