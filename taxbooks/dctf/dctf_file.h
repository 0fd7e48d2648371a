// The monthly DCTF declaration file (DCTFMensal.rfb) for the federal
// declaration program: fixed-width lines without separators through the
// record layer: a header, R01 (period), R02 (company), R03 (responsible
// person and accountant), an R10 debit and an R11 payment line for each of
// IRPJ, CSLL, PIS/Pasep and COFINS, and the trailer.
//
// Everything the lines carry is checked before the first one is written:
// the generator builds the whole file in memory (a tax it refuses stops the
// run with nothing written) and GravarDCTF puts it in place through a
// temporary file. Pure: no database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// the file's name inside its folder
inline constexpr const char *kArquivoDCTF = "DCTFMensal.rfb";

// the record tables, fields named as the tests and readers know them
const RegistroFixo::Registro &RegistroCabecalhoDCTF(); // 374
const RegistroFixo::Registro &RegistroR01DCTF();       // 85
const RegistroFixo::Registro &RegistroR02DCTF();       // 388
const RegistroFixo::Registro &RegistroR03DCTF();       // 339
const RegistroFixo::Registro &RegistroR10DCTF();       // 98
const RegistroFixo::Registro &RegistroR11DCTF();       // 187
const RegistroFixo::Registro &RegistroTrailerDCTF();   // 102

// The number of the month's period for a periodicity letter: "M" the month,
// "B" the bimester (1 for months 1-2 ... 6 for 11-12), "T" the quarter, "Q"
// the four-month period, "S" the half-year; none for any other letter.
std::optional<int> NumeroPeriodoDCTF(QChar periodicidade, int mes);

// The amounts of the taxes, rounded to the cent (half to even).
// IRPJ: base = base rate x revenue / 100; the rate x base / 100 plus 10 % of
// the part of the quarter's base above 60,000.00.
Decimal ValorIRPJ(const Decimal &receita, const Decimal &aliquotaBc, const Decimal &aliquotaImposto);
// CSLL: base = base rate x revenue / 100; the rate x base / 100.
Decimal ValorCSLL(const Decimal &receita, const Decimal &aliquotaBc, const Decimal &aliquotaImposto);
// PIS/Pasep and COFINS: the rate x revenue / 100.
Decimal ValorContribuicao(const Decimal &receita, const Decimal &aliquotaImposto);

struct EmpresaDCTF {
    QString cnpj, razao, uf, cnae, endereco, numero, bairro, cidade, cep, dddFone, fone, fax, email;
};

struct PessoaDCTF {
    QString nome, cpf, dddFone, fone, email;
    QString crc, uf; // the accountant's only (uf: the state of its city)
};

// One tax of the month: its register row and the month's assessment row.
struct ImpostoDCTF {
    bool cadastrado = false;   // the tax register has the tax
    bool apurado = false;      // the month has an assessment row
    QString codigoRecolhimento;
    QString periodicidade;     // "Mensal", "Trimestral", ...
    Decimal receita;           // of the assessment row: SAIDA_VLRCONTABIL (IRPJ, CSLL), SAIDA_BC (PIS, COFINS)
    Decimal aliquotaBc, aliquotaImposto;
};

struct DadosDCTF {
    QDate dataInicial, dataFinal; // as typed; the period is the final date's month
    EmpresaDCTF empresa;
    PessoaDCTF responsavel, contador;
    ImpostoDCTF irpj, csll, pis, cofins;
};

// the lines of the file (without line ends) and the messages of the taxes
// left out for want of a rate, in the order they arose
struct ConteudoDCTF {
    QStringList linhas;
    QStringList avisos;
};

// a tax or a date that cannot go into the file: the message names it
class DCTFInvalida : public std::runtime_error
{
public:
    explicit DCTFInvalida(const QString &motivo);
    const QString &motivo() const { return motivo_; }

private:
    QString motivo_;
};

// Throws DCTFInvalida unless both dates are dates and the first is not
// after the second.
void VerificarDatasDCTF(const QDate &inicial, const QDate &final_);

// Periods from January 2025 on are declared in the DCTFWeb (the federal
// taxes through its MIT module), not in the monthly DCTF this file is:
// the notice the form gives for such a period (by its final date), empty
// for an earlier one.
QString AvisoDCTFWeb(const QDate &final_);

// The lines of the file in the order of the layout. Throws DCTFInvalida for
// dates that are none or out of order, a periodicity letter other than M,
// B, T, Q or S, or a negative amount; RegistroFixo::CampoInvalido for a
// value the layout cannot hold.
class GeradorDCTF
{
public:
    explicit GeradorDCTF(const DadosDCTF &dados);
    ConteudoDCTF Gerar();

    void GerarCabecalho();
    void GerarR1();
    void GerarR2();
    void GerarR3();
    // the taxes in their order, each with its R10 and R11
    void GerarR10();
    void GerarIRPJ();
    void GerarCSLL();
    void GerarPIS();
    void GerarCOFINS();
    void GerarTriller();

private:
    // the group code, the tax's name in messages, its register row, the
    // amount, and the periodicity letter of R11 (empty: that of R10)
    void gerarImposto(const char *grupo, const QString &nome, const ImpostoDCTF &imposto, const Decimal &valor,
                      bool pagamentoMensal);
    // IRPJ and CSLL: false (and the message) when a rate is missing
    bool aliquotasInformadas(const QString &nome, const ImpostoDCTF &imposto);
    RegistroFixo::Linha inicioLinhaR(const RegistroFixo::Registro &r) const;
    void gravar(const RegistroFixo::Registro &r, const RegistroFixo::Linha &l, bool linhaR = true);

    const DadosDCTF &d_;
    QString cnpj_, anoMes_;
    int ano_ = 0, mes_ = 0, ultimoDia_ = 0;
    int linhasR_ = 0;
    ConteudoDCTF conteudo_;
};

// Writes the lines to `caminho` through a temporary file that takes the name
// only when whole (Windows-1252, CR LF). Throws RegistroFixo::ArquivoInvalido.
void GravarDCTF(const QString &caminho, const QStringList &linhas);
#pragma GCC visibility pop
