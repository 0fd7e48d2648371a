// What the block generators after block C share: a selection of the run
// opened with its parameters, and the values of one of its rows.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_fiscal_run.h"

#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace SpedFiscalBlocos {

// the rows of `sql` in the run's transaction, its parameters bound by name
inline std::unique_ptr<Query> Selecionar(ExecucaoSpedFiscal &run, const QString &sql,
                                         std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    auto q = std::make_unique<Query>(&run.conexao);
    q->setSQL(sql);
    for (const auto &[nome, valor] : parametros)
        q->setParam(QString::fromLatin1(nome), valor);
    q->Open();
    return q;
}

// one row of a selection; a null column reads as zero, an empty text or no date
struct Linha {
    const Query &q;
    int i;
    QVariant v(const char *campo) const { return q.value(QString::fromLatin1(campo), i); }
    Decimal d(const char *campo) const { return dbvalue::toDecimal(v(campo)); }
    long long n(const char *campo) const { return dbvalue::toInt(v(campo)); }
    QString t(const char *campo) const { return dbvalue::toString(v(campo)); }
    QString aparado(const char *campo) const { return t(campo).trimmed(); }
    QDate data(const char *campo) const { return dbvalue::toDate(v(campo)); }
};

inline void Situacao(ExecucaoSpedFiscal &run, const QString &texto)
{
    if (run.situacao)
        run.situacao(texto);
}
// the user stopped the run: the generator leaves its block unfinished and
// the form puts no file in place
inline bool Cancelado(ExecucaoSpedFiscal &run) { return run.cancelado && run.cancelado(); }

// "FOR" + the supplier's code zero-filled to 7
inline QString ParticipanteFornecedor(long long fornecedor)
{
    return QStringLiteral("FOR") + QString::number(fornecedor).rightJustified(7, QLatin1Char('0'));
}

// D100: the CT-e's type (model 57 only: 0 normal, 1 complementary by the
// document's purpose), and the freight indicator from the document's
// freight modality (0 and 3 the sender's, 1 and 4 the recipient's, 2 a
// third party's, 9 none; the company's as the recipient when unknown)
QString TipoCTe(const QString &modelo, const QString &finalidade);
QString FreteTransporte(const QString &freteTipo);

} // namespace SpedFiscalBlocos
#pragma GCC visibility pop
