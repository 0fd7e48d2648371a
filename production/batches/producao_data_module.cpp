/*
 * Holds the one open batch and its items for both batch forms and fills the fields that are shown
 * but not stored. The constructor links each dataset to its query on the main module's connection
 * and installs a calculation on it, so the main module must exist first. The shared pointer can
 * have two kinds of owner, the application's start-up list or the local instance, and each clears
 * it only when it still points to its own module.
 */
#include "producao_data_module.h"

#include "batch_stock.h"

#include "core/kernel/calc_fields.h"
#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"

#include <memory>
#include <stdexcept>

TDMProducao *DMProducao = nullptr;

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

std::unique_ptr<TDMProducao> &instancia()
{
    static std::unique_ptr<TDMProducao> m;
    return m;
}

struct RegistroProducao {
    RegistroProducao()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMProducao"), [] {
            // Frees a module made by CriarDMProducao first, so that the start-up one takes over
            // the pointer alone.
            LiberarDMProducao();
            auto m = std::shared_ptr<TDMProducao>(new TDMProducao, [](TDMProducao *p) {
                if (DMProducao == p)
                    DMProducao = nullptr;
                delete p;
            });
            DMProducao = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroProducao;

} // namespace

TDMProducao::TDMProducao()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    Connection &c = VIVudorov->CONEXAO;
    MontarCadeia(c, SQL_PRODUCAO, DSP_PRODUCAO, PRODUCAO, L("PRODUCAO"),
                 L("SELECT * FROM PRODUCAO WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO"), L("EMPRESA;PRODUCAO"),
                 true);
    MontarCadeia(c, SQL_ITEM, DSP_ITEM, ITEM, L("ITEM"),
                 L("SELECT * FROM PRODUCAO_ITEM WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO ORDER BY ITEM"),
                 L("EMPRESA;PRODUCAO;ITEM"), true);
    CONSULTA_PRODUTO.setConnection(&c);
    CONSULTA_PRODUTO.setSQL(
        L("SELECT P.PRODUTO AS PRODUTO, P.DESCRICAO AS DESCRICAO, P.PRECO_CUSTO AS PRECO_CUSTO, "
          "P.PRECO_COMPRA AS PRECO_COMPRA, M.DESCRICAO AS MEDIDA, P.ESTOQUE AS ESTOQUE FROM PRODUTO P, MEDIDA M "
          "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO AND P.MEDIDA = M.MEDIDA"));

    DeclaracaoCalculo p;
    p.nome = L("DMProducao.PRODUCAO");
    p.campos = {CampoTexto("NOME_DIASEMANA", 20), CampoTexto("NOME_SITUACAO", 40)};
    p.calcular = &TDMProducao::PRODUCAOCalcFields;
    InstalarCalculo(PRODUCAO, std::move(p));

    DeclaracaoCalculo i;
    i.nome = L("DMProducao.ITEM");
    i.campos = {CampoTexto("DESCRICAO", 100), CampoTexto("MEDIDA", 15), CampoValor("ESTOQUE"),
                CampoTexto("NOME_MEDIDA", 20)};
    i.calcular = &TDMProducao::ITEMCalcFields;
    InstalarCalculo(ITEM, std::move(i));
}

void TDMProducao::PRODUCAOCalcFields(ClientDataSet &ds)
{
    Field &data = ds.FieldByName(QStringLiteral("DATA"));
    // A batch without a date leaves the weekday unset.
    if (!data.IsNull())
        Definir(ds, QStringLiteral("NOME_DIASEMANA"), DiaSemana(data.AsDate()));
    Definir(ds, QStringLiteral("NOME_SITUACAO"), NomeSituacaoLoteProducao(ds.FieldByName(QStringLiteral("SITUACAO")).AsString()));
}

void TDMProducao::ITEMCalcFields(ClientDataSet &ds)
{
    Field &produto = ds.FieldByName(QStringLiteral("PRODUTO"));
    // A row may have no product yet, and the pointer is null until the module is fully built;
    // either way the fields stay unset.
    if (produto.IsNull() || !DMProducao)
        return;
    ::Query &q = DMProducao->CONSULTA_PRODUTO;
    q.Close();
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("PRODUTO"), produto.AsInteger());
    q.Open();
    // An unknown product, or one whose unit has no MEDIDA row, gives no result because the query
    // joins the two.
    if (q.IsEmpty())
        return;
    Definir(ds, QStringLiteral("DESCRICAO"), dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed());
    Definir(ds, QStringLiteral("MEDIDA"), dbvalue::toString(q.value(QStringLiteral("MEDIDA"))).trimmed());
    const QVariant e = q.value(QStringLiteral("ESTOQUE"));
    // A null stock stays null rather than showing as 0.
    Definir(ds, QStringLiteral("ESTOQUE"), dbvalue::isNull(e) ? QVariant() : QVariant::fromValue(dbvalue::toDecimal(e)));
}

bool TDMProducao::AbrirLote(int empresa, int producao)
{
    AbrirConsulta(SQL_ITEM, ITEM, {empresa, producao});
    // The answer is whether the batch itself was found; the items are opened before it, whatever
    // the result.
    return AbrirConsulta(SQL_PRODUCAO, PRODUCAO, {empresa, producao});
}

void CriarDMProducao()
{
    if (DMProducao)
        return;
    instancia() = std::make_unique<TDMProducao>();
    DMProducao = instancia().get();
}

void LiberarDMProducao()
{
    // The pointer is cleared before the module goes, and only if it is the local one; a module
    // owned by the start-up list is left as it is.
    if (instancia() && DMProducao == instancia().get())
        DMProducao = nullptr;
    instancia().reset();
}
