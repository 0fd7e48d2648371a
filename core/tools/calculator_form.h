// "Calculadora": the desk calculator with its paper tape. The buttons carry
// the character of their key in their Tag; a click (but on "%") moves the
// focus to "=" and feeds that key. The keyboard types the same keys; P is
// "%", Esc and Ctrl+T close, Ctrl+C copies the value shown. The closing
// forms of sales and service orders hand a starting value in with SetValor
// and read the result with GetValor.
#pragma once
#pragma GCC visibility push(default)

#include "calculator_engine.h"

#include "core/ui/form.h"

#include <QList>

class QLabel;
class QListWidget;
class QPushButton;

class TCalculadora : public Form
{
    Q_OBJECT
public:
    explicit TCalculadora(QWidget *parent = nullptr);

    QLabel *resultLabel;
    QListWidget *ListBox1;
    QPushButton *cmd0, *cmd1, *cmd2, *cmd3, *cmd4, *cmd5, *cmd6, *cmd7, *cmd8, *cmd9;
    QPushButton *cmdVirgula, *cmdDividir, *cmdMultiplicar, *cmdSubtrair, *cmdSomar, *cmdSinal, *cmdLimpar, *cmdIgual,
        *cmdPercentual;

    // a value too wide for the display beeps and leaves the display as it was
    void SetValor(const Decimal &valor);
    // the value shown; ConvertError while the display reads "Error"
    Decimal GetValor() const { return motor_.GetValor(); }
    void SetVisor(const QString &texto);
    QString GetVisor() const { return motor_.GetVisor(); }
    void SetEstado(int estado);
    int GetEstado() const { return motor_.GetEstado(); }
    void Limpar();

    // one key of the key logic (what a button or the keyboard feeds)
    void Tecla(QChar tecla);
    void Percentual();
    const MotorCalculadora &motor() const { return motor_; }

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    QPushButton *botao(const QString &nome, const QString &texto, QChar tecla);
    void mostrar();

    MotorCalculadora motor_;
};
#pragma GCC visibility pop
