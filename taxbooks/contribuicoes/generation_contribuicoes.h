// The month's EFD Contribuições file of one company: the source rows read
// (AbrirTabelaEFD) and the blocks written in file order (GerarEFD: 0, A, C,
// D, F, M, P and 1), then block 9 by the writer.
//
// Every selection takes the company of the run and the period. Blocks F
// and M read the outbound invoices that are not cancelled and whose
// document situation is 0, 1, 6, 7 or 8, as the month's assessment; their
// revenue is (VALOR - DESCONTO) x QTD everywhere; PIS/Pasep groups by the
// item's CST_PIS and COFINS by its CST_COFINS. The items are summed here, in
// exact decimals, over their unrounded values: the database's NUMERIC
// products overflow on a month of a few million reais.
//
// A writer or database error (a value the layout refuses, a disk that
// fails, a lost connection) passes on and stops the run; the file is then
// never put in place (the writer renames it only when whole).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class Connection;
class TSped;

namespace EFDContribuicoes {

// The company row of the run with its city and its accountant.
struct EmpresaContribuicoes {
    bool encontrada = false;
    bool temContador = false; // the company's CONTADOR row exists
    int empresa = 0;
    QString razao, cnpj, ie, im, suframa, uf, codigoMunicipio;
    QString contadorNome, contadorCpf, contadorCrc, contadorCnpj, contadorCep, contadorEndereco,
        contadorNumero, contadorBairro, contadorFone, contadorFax, contadorEmail, contadorMunicipio;
};

// one read of the company's register row (found or not)
EmpresaContribuicoes LerEmpresaContribuicoes(Connection &c, int empresa);

// The choices of the form: the codes are the first characters of its combo
// boxes ("0", "", "00", "2", ...).
struct OpcoesContribuicoes {
    int empresa = 0;
    QDate inicio, fim;
    QString tipoEscrituracao = QStringLiteral("0");
    QString situacaoEspecial;
    QString naturezaJuridica = QStringLiteral("00");
    QString tipoAtividade = QStringLiteral("2");
    QString incidencia = QStringLiteral("2");
    QString metodo = QStringLiteral("2");
    QString tipoContribuicao = QStringLiteral("1");
    QString regimeApuracao = QStringLiteral("2"); // "1" cash: F500 + F525; otherwise F550
};

// The sums of the month's items, by the keys of the records that carry them.
struct SomasContribuicoes {
    struct Receita {
        Decimal receita, bcPis, vlrPis, bcCofins, vlrCofins;
    };
    // F500/F550: model, CFOP, CST_PIS, CST_COFINS, PIS rate, COFINS rate
    using ChaveConsolidada = std::tuple<QString, int, int, int, Decimal, Decimal>;
    std::map<ChaveConsolidada, Receita> consolidada;
    // F525: invoice number, internal number, product, CST_PIS, CST_COFINS
    using ChaveDetalhe = std::tuple<int, int, int, int, int>;
    struct Detalhe {
        Decimal receita;
        QString cnpjCpf;
    };
    std::map<ChaveDetalhe, Detalhe> detalhe;
    Decimal debitoPis, debitoCofins;
    struct PorAliquota {
        Decimal receita, base, debito;
    };
    std::map<Decimal, PorAliquota> detalhamentoPis, detalhamentoCofins; // by rate
    // M400/M410 (by CST_PIS) and M800/M810 (by CST_COFINS), CSTs 4 to 9: the
    // revenue by CST and, inside it, by revenue nature (-1: none, first)
    std::map<int, Decimal> isentaPis, isentaCofins;
    std::map<std::pair<int, int>, Decimal> grupoPis, grupoCofins;
    // 1900: model, series, situation, CFOP, CST_PIS, CST_COFINS
    using ChaveConsolidacao = std::tuple<QString, QString, int, int, int, int>;
    struct Consolidacao {
        Decimal receita;
        std::set<int> notas; // distinct internal numbers
    };
    std::map<ChaveConsolidacao, Consolidacao> consolidacao;
    // F700: the month's returns
    Decimal deducaoBase, deducaoPis, deducaoCofins;
};

class GeracaoContribuicoes
{
public:
    GeracaoContribuicoes(Connection &c, OpcoesContribuicoes opcoes);
    ~GeracaoContribuicoes();
    GeracaoContribuicoes(const GeracaoContribuicoes &) = delete;
    GeracaoContribuicoes &operator=(const GeracaoContribuicoes &) = delete;

    // a line for the form's log ("TOTAL PIS:...", "CST 04 sem grupo ...")
    std::function<void(const QString &)> memo;

    // every source selection of the run; std::invalid_argument for a
    // company that is not registered or has no accountant
    void AbrirTabelaEFD();
    // opens the file (a temporary name until Fechar), writes every block,
    // block 9 and the 9999 line; the file is in place when this returns
    void Gerar(const QString &caminho);

    // the data blocks in file order
    void GerarEFD();
    void EFD_BLOCO0();
    void EFD_BLOCOA(const QString &indicador);
    void EFD_BLOCOC(const QString &indicador);
    void EFD_BLOCOD(const QString &indicador);
    void EFD_BLOCOF();
    void EFD_BLOCOM();
    void EFD_BLOCOP(const QString &indicador);
    void EFD_BLOCO1();
    void GerarRegistro0190();
    void GerarRegistro0200();
    void GerarPlanoContas();

    const EmpresaContribuicoes &empresa() const { return empresa_; }
    const SomasContribuicoes &somas() const { return somas_; }
    // the PIS and COFINS of the F500 or F550 lines written
    Decimal totalPis() const { return totalPis_; }
    Decimal totalCofins() const { return totalCofins_; }

private:
    struct Dados;
    struct Registros;
    void lerItens();
    void lerDeducao();
    void blocoSemDados(void (TSped::*abertura)(const QString &), void (TSped::*fechamento)(),
                       const QString &indicador);

    Connection &c_;
    OpcoesContribuicoes o_;
    EmpresaContribuicoes empresa_;
    SomasContribuicoes somas_;
    std::unique_ptr<Dados> dados_;
    std::unique_ptr<TSped> sped_;
    std::unique_ptr<Registros> r_;
    Decimal totalPis_, totalCofins_;
    // the chart's revenue account the revenue lines name in COD_CTA (empty
    // when the chart has none: the lines name no account and 0500 lists none)
    QString contaReceita_;
};

// The account the revenue lines of the file name: the code of the first
// analytic account of the result group (its code begins with 3) whose name
// says revenue or sales; empty when there is none. `plano` holds the
// chart's rows as read for 0500 (code second, entry indicator third, name
// fourth).
QString ContaDeReceita(const std::vector<Row> &plano);

// The nature of an account for 0500's COD_NAT_CC: the chart's group when it
// is one of the codes (1 to 5 or 9), else by the code's first digit (1
// assets, 2 liabilities, 3 to 8 result, 9 others)
QString NaturezaDaConta(const QString &grupo, const QString &conta);

} // namespace EFDContribuicoes
#pragma GCC visibility pop
