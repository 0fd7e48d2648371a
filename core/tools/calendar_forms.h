// The calendar and the date-difference calculator.
//
// TCalendario: a month calendar starting on Sunday, captioned with the
// selected date written out. Up / Down: next / previous month, Right /
// Left: next / previous year (29 February becomes the 28th in a year
// without it), F10 the date difference, Esc closes.
//
// TDifData, "Diferença entre datas": Enter in "Data Inicial" shows its
// weekday; Enter in "Número dias" puts the start plus that many days in
// "Data Final"; Enter in "Data Final" puts the days between the two dates in
// "Número dias". A date that is not one is a conversion error.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QLineEdit;

class TCalendario : public Form
{
    Q_OBJECT
public:
    explicit TCalendario(QWidget *parent = nullptr);

    QCalendarWidget *MonthCalendar1;
    QLabel *lblMesMais, *lblMesMenos, *lblAnoMais, *lblAnoMenos;

    QDate Data() const;
    void setData(const QDate &data);

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void atualizarTitulo();
};

class TDifData : public Form
{
    Q_OBJECT
public:
    explicit TDifData(QWidget *parent = nullptr);

    QLineEdit *txtDataInicial, *txtDias, *txtDataFinal;
    QLabel *lblSemanaInicial, *lblSemanaFinal;

    // what Enter does in each field (before the focus moves on)
    void ConfirmarDataInicial();
    void ConfirmarDias();
    void ConfirmarDataFinal();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    static QDate data(const QLineEdit *campo);
    int dias() const;
    static void mostrarData(QLineEdit *campo, const QDate &d);
};
#pragma GCC visibility pop
