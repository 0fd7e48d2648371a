// The fiscal printer as this program sees it. No command is ever sent to
// the device: what the program needs of it is its identity (model,
// manufacturing serial, serial number, port, kept in table ECF as data)
// and its month's movement, which the printer's own program exports as a
// text file in the published Sintegra layout (lines of 126 characters):
//
//   60M  the reduction Z of a day: counters, gross sale, grand total
//   60A  a partial totaliser of the day by tax situation or rate ("CANC":
//        the cancellations)
//   60D  the total of one product on the day
//   75   a product of the period with its description
//
// The records are the tables of the fixed-width layer: 60M, 60A and 75 are
// the tax file's own (taxbooks/sintegra), 60D is declared here; the reader
// and the fake that writes a month for the tests use the same tables.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class Connection;

namespace ImpressoraFiscalRegistros {
const RegistroFixo::Registro &Registro60D();
} // namespace ImpressoraFiscalRegistros

// ---- the movement of a month, as read from the file (line: from 1)

struct Reducao60M {
    int linha = 0;
    QDate data;
    QString serie;
    int cooInicial = 0, cooFinal = 0; // operation counters at the start and the end of the day
    int crz = 0, cro = 0;             // reduction and restart counters
    Decimal vendaBruta, grandeTotal;
};

struct Totalizador60A {
    int linha = 0;
    QDate data;
    QString serie;
    QString situacao; // as on the line, 4 characters: "F   ", "I   ", "N   ", "1700", "CANC"
    Decimal valor;
};

struct Produto60D {
    int linha = 0;
    QDate data;
    QString serie;
    QString codigo; // trimmed
    Decimal quantidade, valor, baseIcms, icms;
    QString situacao; // 4 characters, as in 60A
};

struct Produto75 {
    int linha = 0;
    QDate inicio, fim;
    QString codigo, ncm, descricao, unidade; // trimmed
};

struct MovimentoECF {
    std::vector<Reducao60M> reducoes;
    std::vector<Totalizador60A> totalizadores;
    std::vector<Produto60D> produtos;
    std::vector<Produto75> cadastro;
    // lines of 60D records, in file order (a day's totalisers end where the
    // first 60D after its reduction stands)
    std::vector<int> linhas60D;

    // the first reduction of the day (null when none)
    const Reducao60M *reducaoDoDia(const QDate &dia) const;
    // the totalisers of the day that follow its reduction, up to the next 60D
    std::vector<const Totalizador60A *> totalizadoresDoDia(const Reducao60M &r) const;
    // the product totals of the day, in file order
    std::vector<const Produto60D *> produtosDoDia(const QDate &dia) const;
};

// a file that is not a movement (a record of the wrong length, a bad date
// or number): the message names the line
class MovimentoInvalido : public std::runtime_error
{
public:
    explicit MovimentoInvalido(const QString &motivo);
    const QString &motivo() const { return motivo_; }

private:
    QString motivo_;
};

// Reads the lines of a movement file: the 60M, 60A, 60D and 75 records
// (other records and empty lines are passed over). Throws MovimentoInvalido
// for a record of those types that is not 126 characters long or holds a
// bad date or amount.
MovimentoECF LerMovimentoECF(const QStringList &linhas);
// The lines of a movement: each reduction followed by its day's
// totalisers, then the product totals, then the products. Throws
// RegistroFixo::CampoInvalido for a value that does not fit its field.
QStringList EscreverMovimentoECF(const MovimentoECF &m);

// The name of the month's file the printer's program exports
// ("sintegra201403.txt" for March 2014) and its place under the drive-C
// root ("c:\sintegra201403.txt").
QString NomeArquivoMovimentoECF(int ano, int mes);
QString CaminhoArquivoMovimentoECF(int ano, int mes);

// ---- the printer

struct IdentidadeECF {
    int empresa = 0, ecf = 0;
    QString descricao, modelo, fabricacao, numeroSerie, porta, comunicacao;
    int caixa = 0;
};

// the identity kept in the printer's row (ECF); ecf 0 when there is none
IdentidadeECF IdentidadeDoCadastro(Connection &c, int empresa, int ecf);

class ImpressoraFiscal
{
public:
    virtual ~ImpressoraFiscal() = default;
    virtual IdentidadeECF identidade() const = 0;
    // The month's movement. Throws MovimentoInvalido when it cannot be had
    // (no file, a malformed file).
    virtual MovimentoECF movimento() const = 0;
};

// The movement file the printer's program exported: read once per call,
// never created when missing.
class ImpressoraFiscalArquivo : public ImpressoraFiscal
{
public:
    ImpressoraFiscalArquivo(IdentidadeECF identidade, QString arquivo);
    IdentidadeECF identidade() const override { return identidade_; }
    const QString &arquivo() const { return arquivo_; }
    MovimentoECF movimento() const override;

private:
    IdentidadeECF identidade_;
    QString arquivo_;
};

// A printer of the tests and benchmarks: a month built day by day, handed
// out as it is or written as the file the printer's program would export.
class ImpressoraFiscalFalsa : public ImpressoraFiscal
{
public:
    explicit ImpressoraFiscalFalsa(IdentidadeECF identidade = {});
    IdentidadeECF identidade() const override { return identidade_; }
    // the month as the reader reads the lines the fake writes
    MovimentoECF movimento() const override { return LerMovimentoECF(linhas()); }

    // the reduction Z of a day
    ImpressoraFiscalFalsa &reducao(const QDate &dia, int crz, int cooInicial, int cooFinal, const Decimal &vendaBruta,
                                   const Decimal &grandeTotal, int cro = 1);
    // a totaliser of the day ("F", "I", "N", "1700", "CANC"; padded to 4)
    ImpressoraFiscalFalsa &totalizador(const QDate &dia, const QString &situacao, const Decimal &valor);
    // a product total of the day
    ImpressoraFiscalFalsa &produto(const QDate &dia, const QString &codigo, const Decimal &quantidade,
                                   const Decimal &valor, const QString &situacao);
    // a product of the period
    ImpressoraFiscalFalsa &cadastro(const QString &codigo, const QString &descricao, const QString &ncm = {});

    QStringList linhas() const { return EscreverMovimentoECF(m_); }
    // writes the file (Windows-1252, CR LF; whole or not at all)
    void gravar(const QString &caminho) const;

private:
    QString serie() const;
    IdentidadeECF identidade_;
    MovimentoECF m_;
    QDate inicio_, fim_;
};

// The device's internal register of a rate of the printer (ECF_ALIQUOTA's
// MEMORIA_ECF, trimmed). Empty when it cannot be had, with `aviso` saying
// why: no rate row for the code, or a row without its internal register.
QString AliquotaECF(Connection &c, int empresa, int ecf, const QString &codigo, QString &aviso);
#pragma GCC visibility pop
