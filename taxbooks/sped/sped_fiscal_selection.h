// A selection of the SPED Fiscal generation: the rows of one statement run
// in the run's transaction, with the run's company and period bound
// (:EMPRESA, :DE, :ATE, where the text has them) and the columns read by
// name. Every selection of the generators goes through here.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_fiscal_run.h"

#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace SpedFiscal {

class Selecao
{
public:
    using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

    // the statement with the run's company and period and `outros`
    Selecao(const ExecucaoSpedFiscal &run, const QString &sql, Parametros outros = {});
    // the statement with only the parameters given
    Selecao(Connection &c, const QString &sql, Parametros parametros);

    int tamanho() const { return int(linhas_.size()); }
    bool vazia() const { return linhas_.empty(); }

    const QVariant &valor(int linha, const char *coluna) const;
    // the text with its trailing blanks (CHAR columns) removed
    QString texto(int linha, const char *coluna) const;
    long long inteiro(int linha, const char *coluna) const;
    Decimal decimal(int linha, const char *coluna) const;
    QDate data(int linha, const char *coluna) const;

private:
    void abrir(Connection &c, const QString &sql, const ExecucaoSpedFiscal *run, Parametros parametros);
    int coluna(const char *nome) const;

    std::vector<Row> linhas_;
    QHash<QString, int> colunas_;
};

// the complementary information of an invoice of fiscal-printer coupons:
// C110 names it, 0450 declares it
inline const QString &CodigoInformacaoCupom()
{
    static const QString codigo = QStringLiteral("1");
    return codigo;
}
inline const QString &TextoInformacaoCupom()
{
    static const QString texto = QStringLiteral("Cupom Fiscal Referenciado");
    return texto;
}

// base x rate / 100, kept with 6 places
Decimal Percentual(const Decimal &base, const Decimal &aliquota);

// stops the run when the user asked it to
void VerificarCancelamento(const ExecucaoSpedFiscal &run);

// C100's IND_PGTO from the type of the document's payment plan ("Vista" 0,
// "Prazo" 1); 2 (others) for a document without a plan
QString IndicadorPagamento(const QString &tipoFormaPagamento);

} // namespace SpedFiscal
#pragma GCC visibility pop
