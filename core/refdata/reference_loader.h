// The reference tables of a database, filled from the lists inside the
// program: countries, states, municipalities, NCM chapters (item genres), the
// CST and CSOSN codes, ICMS rates, the CFOP, CNAE and legal-nature codes,
// banks, document situations and models, the Simples Nacional annexes and
// bands, the IBS/CBS code tables, and for one company its product types, taxes and a default chart of
// accounts. Descriptions are stored in capitals ("AÇÚCARES").
//
// Every step writes only the rows whose key is not there yet and never
// changes an existing row, so a step run again writes nothing. Each step is
// one transaction: it writes all of its missing rows or, on an error, none.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>

class Connection;

namespace referencias {

// the loader's state code of an abbreviation: 1 AC ... 29 MS, "EX" 9 (no
// state has 14); 0 for any other text, the empty one included
int CodigoUF(const QString &uf);

// "0,00 ate 180.000,00": a band's bounds in the Brazilian number format
QString DescricaoFaixaSimples(double inicial, double final);

class CarregadorReferencias
{
public:
    explicit CarregadorReferencias(Connection &c);

    // told the text of each row as it is written, in the steps that show
    // their progress (genres, municipalities)
    std::function<void(const QString &)> progresso;

    // each answers the number of rows written
    int Paises();
    int Estados();
    int Municipios();
    int Generos();
    // the PIS/COFINS, IPI and ICMS situation codes, then the ICMS rates
    int AliquotasECst();
    int CstSimples();
    // the public code tables a tax set and a company register need
    int Cfop();
    int Cnae();
    int NaturezasJuridicas();
    int Bancos();
    int SituacoesDocumento();
    int Modelos();
    int Simples();
    // the IBS/CBS situation codes, tax classifications and presumed-credit
    // codes, each row by its code and its edition of the official table
    int TabelasIbsCbs();
    int TiposProduto(int empresa);
    int Impostos(int empresa);
    // keyed by the account: a chart already there is left as it is
    int PlanoContas(int empresa);

    // every step, the company-bound ones for `empresa`
    int CarregarTudo(int empresa);

private:
    Connection &c_;
};

} // namespace referencias
#pragma GCC visibility pop
