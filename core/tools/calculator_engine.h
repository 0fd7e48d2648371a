// The key logic of the desk calculator with its paper tape, without any
// window: the form feeds it the keys and shows the display and the tape.
//
// The display holds at most 12 characters; a fresh or cleared calculator
// reads "0.0000". Results are shown with four decimals and the workstation's
// decimal separator ("5,0000"); arithmetic is exact (Decimal) on the value
// shown. Entry states: 0 a new number starts with the next digit, 1 typing,
// 2 error (the display reads "Error" and only "C" is taken).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QChar>
#include <QString>
#include <QStringList>

class MotorCalculadora
{
public:
    enum Estado { NovoNumero = 0, Digitando = 1, Erro = 2 };
    static constexpr int TamanhoVisor = 12;
    static QString VisorZerado() { return QStringLiteral("0.0000"); }
    static QString VisorErro() { return QStringLiteral("Error"); }
    static constexpr QChar Backspace = QChar(8);

    // the separators of the workstation unless given
    MotorCalculadora();
    MotorCalculadora(QChar separadorDecimal, QChar separadorMilhar);

    // One key: a digit, "." (the decimal separator counts as "."), "+", "-",
    // "*", "/", "=", "#" (change sign), "%" and "P" (percentage), "C"
    // (clear, tape too) or Backspace; letters in either case. False when
    // the key was refused (the caller beeps); other keys are ignored.
    bool Tecla(QChar tecla);
    // "%": the last value is a percentage of the accumulator, then "="
    bool Percentual();

    // state, display, accumulator and pending operator back to the start;
    // the tape stays
    void Limpar();
    // shows the value with four decimals; false (display kept) when the
    // text would be longer than the display
    bool SetValor(const Decimal &valor);
    // the value shown (0 while the display reads "0.0000"); a display that
    // is not a number ("Error") throws ConvertError
    Decimal GetValor() const;
    // the display text as it stands; false when longer than the display
    bool SetVisor(const QString &texto);
    QString GetVisor() const { return visor_; }
    void SetEstado(int estado);
    int GetEstado() const { return estado_; }

    const QStringList &Fita() const { return fita_; }
    // the tape line to select after "=" (-1 while none)
    int LinhaSelecionada() const { return selecionada_; }
    // the value for the clipboard ("########0.0000"); empty in the error state
    QString TextoCopia() const;

    QChar separadorDecimal() const { return decimal_; }
    // a value as the tape writes it: "##,###,##0.0000" right-aligned in 15
    QString FormatoFita(const Decimal &valor) const;

private:
    void operador(QChar tecla);
    void aplicar(QChar tecla);
    bool digito(QChar d);
    bool separador();
    bool trocarSinal();
    void apagarUltimo();
    void entrarErro();
    QString textoValor(const Decimal &valor) const;
    Decimal valorVisor() const;

    QChar decimal_;
    QChar milhar_;
    QString visor_;
    int estado_ = NovoNumero;
    Decimal acumulador_;
    QChar pendente_;         // null: none yet
    bool percentual_ = false;
    QString sufixo_;
    QStringList fita_;
    int selecionada_ = -1;
};
#pragma GCC visibility pop
