// Helpers of the slip kit tests: readable QString output and a title filled
// from one row of a case table.
#pragma once

#include "banking/slipkit/slip_title.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

struct DadosTitulo
{
    const char *banco = "";
    const char *agencia = "";
    const char *digitoAgencia = "";
    const char *conta = "";
    const char *digitoConta = "";
    const char *cedente = "";
    const char *digitoCedente = "";
    const char *carteira = "";
    const char *convenio = "";
    const char *nossoNumero = "";
    const char *seuNumero = "";
    QDate vencimento;
    const char *valor = "0";
};

inline void preencher(TgbTitulo &t, const DadosTitulo &d)
{
    t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromUtf8(d.banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QString::fromUtf8(d.agencia);
    t.Cedente.ContaBancaria.DigitoAgencia = QString::fromUtf8(d.digitoAgencia);
    t.Cedente.ContaBancaria.NumeroConta = QString::fromUtf8(d.conta);
    t.Cedente.ContaBancaria.DigitoConta = QString::fromUtf8(d.digitoConta);
    t.Cedente.CodigoCedente = QString::fromUtf8(d.cedente);
    t.Cedente.DigitoCodigoCedente = QString::fromUtf8(d.digitoCedente);
    t.Carteira = QString::fromUtf8(d.carteira);
    t.Convenio = QString::fromUtf8(d.convenio);
    t.NossoNumero = QString::fromUtf8(d.nossoNumero);
    t.SeuNumero = QString::fromUtf8(d.seuNumero);
    t.DataVencimento = d.vencimento;
    t.ValorDocumento = Decimal::fromString(QString::fromUtf8(d.valor));
}
