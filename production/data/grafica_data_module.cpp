/*
 * Keeps one production order open with its rewinder and raw-material rows, beside small registers
 * such as machines and colours that open by code, and fills in the names and measures shown with
 * them. Three calculations do this: the order reads its product, staff and colour names in one
 * statement, while the two row kinds read theirs once per load into a cache and ask singly only
 * for what it lacks. The measures come from the producao functions, and null numbers enter them as
 * 0. The main data module must exist first, since the queries run on its connection. The batch
 * routines also draw their numbers here.
 */
#include "grafica_data_module.h"

#include "production_calc.h"

#include "core/kernel/calc_fields.h"
#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <memory>
#include <stdexcept>

// Points to the module in use without owning it: the owner is either the application's start-up
// list or the local instance below.
TDMGrafica *DMGrafica = nullptr;

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

std::unique_ptr<TDMGrafica> &instancia()
{
    static std::unique_ptr<TDMGrafica> m;
    return m;
}

// Its one object is built with the program's static objects and registers the maker; the module
// itself is made only when that maker is called, which must be after the main data module exists.
struct RegistroGrafica {
    RegistroGrafica()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMGrafica"), [] {
            // Drops a module made by CriarDMGrafica, so that two are not kept at once.
            LiberarDMGrafica();
            auto m = std::shared_ptr<TDMGrafica>(new TDMGrafica, [](TDMGrafica *p) {
                // By the time the last holder lets go, the pointer may already be on another
                // module; then it is left alone.
                if (DMGrafica == p)
                    DMGrafica = nullptr;
                delete p;
            });
            DMGrafica = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroGrafica;

QVariant valor(ClientDataSet &ds, const char *campo) { return ds.FieldByName(L(campo)).Value(); }
// Null becomes 0, so a code not filled in goes to the queries as 0.
int inteiro(ClientDataSet &ds, const char *campo)
{
    const QVariant v = valor(ds, campo);
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}
Decimal decimal(ClientDataSet &ds, const char *campo)
{
    const QVariant v = valor(ds, campo);
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}
void definir(ClientDataSet &ds, const char *campo, const QVariant &v) { Definir(ds, L(campo), v); }
QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }
// a whole number as the integer fields keep it
long long inteiroDe(const Decimal &d) { return qRound64(producao::Inteiro(d).toDouble()); }

// No row and a null column both give empty text, so a caller cannot tell the two apart.
QString texto(const ::Query &q, const char *coluna)
{
    if (q.IsEmpty())
        return {};
    const QVariant v = q.value(L(coluna));
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
}
Decimal numero(const ::Query &q, const char *coluna)
{
    if (q.IsEmpty())
        return {};
    const QVariant v = q.value(L(coluna));
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}
QString proprio(const ::Query &q, const char *coluna) { return NomeProprio(texto(q, coluna)); }

// every name an order shows, in one statement
const char *kNomesDaOrdem =
    "SELECT P.DESCRICAO AS PRODUTO_DESCRICAO, P.ESTOQUE AS PRODUTO_ESTOQUE, P.CONVERTER AS PRODUTO_CONVERTER, "
    "P.CONVERTER_FATOR AS PRODUTO_FATOR, P.COMISSAO AS PRODUTO_COMISSAO, P.PESO_BRUTO AS PRODUTO_PESO, "
    "M.DESCRICAO AS PRODUTO_MEDIDA, MA.DESCRICAO AS PRODUTO_MARCA, "
    "PC.DESCRICAO AS CONVERTER_DESCRICAO, PC.ESTOQUE AS CONVERTER_ESTOQUE, MC.DESCRICAO AS CONVERTER_MEDIDA, "
    "V.NOME AS VENDEDOR_NOME, I.NOME AS IMPRESSOR_NOME, MQ.DESCRICAO AS MAQUINA_NOME, "
    "C1.NOME AS CONFERENTE1_NOME, C2.NOME AS CONFERENTE2_NOME, E.NOME AS EMBALADOR_NOME, "
    "K1.DESCRICAO AS COR1, K2.DESCRICAO AS COR2, K3.DESCRICAO AS COR3, K4.DESCRICAO AS COR4, "
    "KC.DESCRICAO AS COR_CHAPADO, PR.DESCRICAO AS REFILAMENTO_DESCRICAO, PO.DESCRICAO AS REGULAGEM_DESCRICAO "
    "FROM RDB$DATABASE "
    "LEFT JOIN PRODUTO P ON P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO "
    "LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
    "LEFT JOIN MARCA MA ON MA.MARCA = P.MARCA "
    "LEFT JOIN PRODUTO PC ON PC.EMPRESA = :EMPRESA AND PC.PRODUTO = :CONVERTER_PRODUTO "
    "LEFT JOIN MEDIDA MC ON MC.MEDIDA = PC.MEDIDA "
    "LEFT JOIN VENDEDOR V ON V.VENDEDOR = :VENDEDOR "
    "LEFT JOIN IMPRESSOR I ON I.CODIGO = :IMPRESSOR "
    "LEFT JOIN MAQUINA_GRAFICA MQ ON MQ.CODIGO = :MAQUINA "
    "LEFT JOIN CONFERENTE C1 ON C1.CODIGO = :CONFERENTE_1 "
    "LEFT JOIN CONFERENTE C2 ON C2.CODIGO = :CONFERENTE_2 "
    "LEFT JOIN EMBALADOR E ON E.CODIGO = :EMBALADOR "
    "LEFT JOIN COR K1 ON K1.COR = :COR_1 "
    "LEFT JOIN COR K2 ON K2.COR = :COR_2 "
    "LEFT JOIN COR K3 ON K3.COR = :COR_3 "
    "LEFT JOIN COR K4 ON K4.COR = :COR_4 "
    "LEFT JOIN COR KC ON KC.COR = :CHAPADO_COR "
    "LEFT JOIN PRODUTO PR ON PR.EMPRESA = :EMPRESA AND PR.PRODUTO = :REFILAMENTO_PRODUTO "
    "LEFT JOIN PRODUTO PO ON PO.EMPRESA = :EMPRESA AND PO.PRODUTO = :REGULAGEM_OUTRO";

// ---- the raw-material rows' products, read once per load

struct MateriaPrima {
    QString descricao, medida, marca, converter;
    Decimal fator;
};

// One cache serves the raw-material rows together, keyed by product number; acompanhar in the
// calculation tells when a new load calls for filling it again.
CacheDaCarga<MateriaPrima> &materias()
{
    static CacheDaCarga<MateriaPrima> c;
    return c;
}

// Starts after SELECT and ends with a space, because both statements put WHERE straight after %1.
// The left joins keep a product that has no unit or brand.
const char *kColunasMateria = "P.PRODUTO, P.DESCRICAO, M.DESCRICAO AS MEDIDA, MA.DESCRICAO AS MARCA, P.CONVERTER, "
                              "P.CONVERTER_FATOR FROM PRODUTO P LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                              "LEFT JOIN MARCA MA ON MA.MARCA = P.MARCA ";

// Serves both the bulk read and the single one; an empty result stores nothing.
void guardarMaterias(const ::Query &q)
{
    for (int r = 0; r < q.RecordCount(); ++r) {
        auto t = [&](const char *c) {
            const QVariant v = q.value(L(c), r);
            return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
        };
        const QVariant f = q.value(QStringLiteral("CONVERTER_FATOR"), r);
        materias().guardar(dbvalue::toInt(q.value(QStringLiteral("PRODUTO"), r)),
                           {t("DESCRICAO"), t("MEDIDA"), t("MARCA"), t("CONVERTER"),
                            dbvalue::isNull(f) ? Decimal() : dbvalue::toDecimal(f)});
    }
}

// Finds a product in two steps: on a new load one statement caches the products of the order's
// stored rows, then the cache is searched and only a miss costs a query of its own. An order with
// 12 stored rows whose products are all registered thus takes one query, not 12.
const MateriaPrima &materia(int empresa, int numero, int produto, bool novaCarga)
{
    // Static because the function returns a reference, which must outlive the call when the
    // product is not found.
    static const MateriaPrima vazia;
    if (novaCarga) {
        ::Query q(&VIVudorov->CONEXAO);
        q.setSQL(QStringLiteral("SELECT %1WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO IN (SELECT A.PRODUTO FROM "
                                "ORDEM_PRODUCAO_ALMOXARIFADO A WHERE A.EMPRESA = :EMPRESA AND A.NUMERO = :NUMERO)")
                     .arg(L(kColunasMateria)));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.Open();
        guardarMaterias(q);
    }
    // A product entered in a row not yet saved can be missing from the bulk read, which sees only
    // stored rows, and is then fetched below.
    if (const MateriaPrima *m = materias().buscar(produto))
        return *m;
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT %1WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO").arg(L(kColunasMateria)));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.Open();
    guardarMaterias(q);
    // Searched again now that the single read may have stored it; a product not found is not
    // cached, so its next row asks again.
    const MateriaPrima *m = materias().buscar(produto);
    return m ? *m : vazia;
}

// ---- the rewinder operators' names, read once per load

CacheDaCarga<QString> &rebobinadores()
{
    static CacheDaCarga<QString> c;
    return c;
}

void guardarRebobinadores(const ::Query &q)
{
    for (int r = 0; r < q.RecordCount(); ++r) {
        const QVariant n = q.value(QStringLiteral("NOME"), r);
        rebobinadores().guardar(dbvalue::toInt(q.value(QStringLiteral("CODIGO"), r)),
                                dbvalue::isNull(n) ? QString() : dbvalue::toString(n).trimmed());
    }
}

} // namespace

TDMGrafica::TDMGrafica()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    Connection &c = VIVudorov->CONEXAO;
    MontarCadeia(c, SQL_IMPRESSOR, DSP_IMPRESSOR, IMPRESSOR, L("IMPRESSOR"),
                 L("SELECT * FROM IMPRESSOR WHERE CODIGO = :CODIGO"), L("CODIGO"), true);
    MontarCadeia(c, SQL_MAQUINA, DSP_MAQUINA, MAQUINA, L("MAQUINA"),
                 L("SELECT * FROM MAQUINA_GRAFICA WHERE CODIGO = :CODIGO"), L("CODIGO"), true);
    MontarCadeia(c, SQL_REBOBINADOR, DSP_REBOBINADOR, REBOBINADOR, L("REBOBINADOR"),
                 L("SELECT * FROM REBOBINADOR WHERE CODIGO = :CODIGO"), L("CODIGO"), true);
    MontarCadeia(c, SQL_EMBALADOR, DSP_EMBALADOR, EMBALADOR, L("EMBALADOR"),
                 L("SELECT * FROM EMBALADOR WHERE CODIGO = :CODIGO"), L("CODIGO"), true);
    MontarCadeia(c, SQL_CONFERENTE, DSP_CONFERENTE, CONFERENTE, L("CONFERENTE"),
                 L("SELECT * FROM CONFERENTE WHERE CODIGO = :CODIGO"), L("CODIGO"), true);
    // The parameter is :CODIGO as in the other registers, though the key column is COR, so all of
    // them open by one code in the same way.
    MontarCadeia(c, SQL_COR, DSP_COR, COR, L("COR"), L("SELECT * FROM COR WHERE COR = :CODIGO"), L("COR"), true);
    // every column read (the notes aside) in the update's WHERE
    MontarCadeia(c, SQL_ORDEM, DSP_ORDEM, ORDEM, L("ORDEM"),
                 L("SELECT * FROM ORDEM_PRODUCAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"), QString(), true);
    // Read by order number alone, so it takes one parameter where the other two queries of an
    // order take the company as well.
    MontarCadeia(c, SQL_PRODUCAO_REBOBINADOR, DSP_PRODUCAO_REBOBINADOR, PRODUCAO_REBOBINADOR,
                 L("PRODUCAO_REBOBINADOR"),
                 L("SELECT * FROM ORDEM_PRODUCAO_REBOBINADOR WHERE NUMERO = :NUMERO ORDER BY DATA, REBOBINADOR"),
                 L("NUMERO;REBOBINADOR;DATA"), true);
    MontarCadeia(c, SQL_PRODUCAO_ALMOXARIFADO, DSP_PRODUCAO_ALMOXARIFADO, PRODUCAO_ALMOXARIFADO,
                 L("PRODUCAO_ALMOXARIFADO"),
                 L("SELECT * FROM ORDEM_PRODUCAO_ALMOXARIFADO\nWHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                 L("EMPRESA;NUMERO;ITEM"), true);
    CONVERTER_PRODUTO.setConnection(&c);
    CONVERTER_PRODUTO.setSQL(L("select P.descricao,P.ESTOQUE,M.DESCRICAO AS MEDIDA from produto P,MEDIDA M where "
                               "P.MEDIDA = M.MEDIDA AND P.empresa =:empresa and P.produto =:produto"));

    DeclaracaoCalculo o;
    o.nome = L("DMGrafica.ORDEM");
    o.campos = {CampoTexto("CONVERTER_DESCRICAO", 100), CampoInteiro("CONVERTER_ESTOQUE"),
                CampoTexto("CONVERTER_NOME_MEDIDA", 20), CampoTexto("NOME_SITUACAO", 50),
                CampoTexto("NOME_CLIENTE", 50),         CampoTexto("NOME_VENDEDOR", 50),
                CampoTexto("CONVERTER", 1),             CampoValor("FATOR"),
                CampoTexto("NOME_PRODUTO", 50),         CampoTexto("NOME_MEDIDA", 20),
                CampoInteiro("ESTOQUE"),                CampoValor("COMISSAO"),
                CampoTexto("NOME_MARCA", 50),           CampoValor("PESO_BRUTO"),
                CampoValor("ESTIMATIVA"),               CampoTexto("NOME_IMPRESSOR", 50),
                CampoTexto("NOME_MAQUINA", 30),         CampoTexto("NOME_CONFERENTE1", 50),
                CampoTexto("NOME_CONFERENTE2", 50),     CampoTexto("NOME_EMBALADOR", 50),
                CampoTexto("NOME_COR1", 50),            CampoTexto("NOME_COR2", 50),
                CampoTexto("NOME_COR3", 50),            CampoTexto("NOME_COR4", 50),
                CampoTexto("NOME_COR5", 50),            CampoTexto("NOME_COR_CHAPADO", 50),
                CampoTexto("NOME_REFILAMENTO", 50),     CampoTexto("NOME_REGULAGEM_OUTRO", 50),
                CampoValor("REFILAMENTO_TOTAL_LINEAR"), CampoValor("REFILAMENTO_TOTAL_M2"),
                CampoValor("REGULAGEM_OUTRO_TOTAL_LINEAR"), CampoValor("REGULAGEM_OUTRO_M2")};
    // Names the customer dataset that the calculation looks up and moves while it runs.
    o.consulta = {L("VIVudorov.CLIENTE")};
    o.calcular = &TDMGrafica::ORDEMCalcFields;
    InstalarCalculo(ORDEM, std::move(o));

    DeclaracaoCalculo r;
    r.nome = L("DMGrafica.PRODUCAO_REBOBINADOR");
    r.campos = {CampoTexto("NOME", 60)};
    r.calcular = &TDMGrafica::PRODUCAO_REBOBINADORCalcFields;
    InstalarCalculo(PRODUCAO_REBOBINADOR, std::move(r));

    DeclaracaoCalculo a;
    a.nome = L("DMGrafica.PRODUCAO_ALMOXARIFADO");
    a.campos = {CampoTexto("DESCRICAO", 50),  CampoTexto("MEDIDA", 12),        CampoTexto("MARCA", 30),
                CampoValor("TOTAL_LINEAR"),   CampoValor("M2"),                CampoValor("SOBRAM2"),
                CampoValor("ENTRADA_REBOBINAGEM"), CampoTexto("CONVERTER", 3), CampoValor("FATOR_CONVERSAO"),
                CampoValor("ESTIMATIVA_ROLOS")};
    a.calcular = &TDMGrafica::PRODUCAO_ALMOXARIFADOCalcFields;
    InstalarCalculo(PRODUCAO_ALMOXARIFADO, std::move(a));
}

void TDMGrafica::ORDEMCalcFields(ClientDataSet &ds)
{
    ::Query q(&VIVudorov->CONEXAO);
    // RDB$DATABASE has exactly one row in Firebird, so with left joins the query returns a row
    // even when no code matches, and each missing name is just null. An inner join would lose all
    // the names for one missing code.
    q.setSQL(L(kNomesDaOrdem));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    // These parameters bear the names of the order's own fields, so one name both reads the field
    // and sets the parameter. A new code needs its name here and its join in the statement.
    for (const char *c : {"PRODUTO", "CONVERTER_PRODUTO", "VENDEDOR", "IMPRESSOR", "MAQUINA", "CONFERENTE_1",
                          "CONFERENTE_2", "EMBALADOR", "COR_1", "COR_2", "COR_3", "COR_4", "CHAPADO_COR",
                          "REFILAMENTO_PRODUTO", "REGULAGEM_OUTRO"})
        q.setParam(L(c), inteiro(ds, c));
    q.Open();

    definir(ds, "CONVERTER_DESCRICAO", texto(q, "CONVERTER_DESCRICAO"));
    definir(ds, "CONVERTER_ESTOQUE", inteiroDe(numero(q, "CONVERTER_ESTOQUE")));
    definir(ds, "CONVERTER_NOME_MEDIDA", texto(q, "CONVERTER_MEDIDA"));
    definir(ds, "NOME_SITUACAO", producao::NomeSituacao(valor(ds, "SITUACAO").toString()));

    // the shared customer row stays on the order's customer
    const int cliente = inteiro(ds, "CLIENTE");
    // Consultar works on the shared dataset itself; when the customer is not found, NOME_CLIENTE
    // is not set here.
    if (VIVudorov && Consultar(&VIVudorov->CLIENTE, {cliente}))
        definir(ds, "NOME_CLIENTE", NomeProprioDe(VIVudorov->CLIENTE, QStringLiteral("FANTASIA")));
    definir(ds, "NOME_VENDEDOR", texto(q, "VENDEDOR_NOME"));

    // Cut to one character, the width declared for the field.
    definir(ds, "CONVERTER", texto(q, "PRODUTO_CONVERTER").left(1));
    // Factor and stock both pass through Inteiro before the estimate, so it is worked out from
    // those whole figures and not from the stored decimals.
    const Decimal fator = producao::Inteiro(numero(q, "PRODUTO_FATOR"));
    const Decimal estoque = producao::Inteiro(numero(q, "PRODUTO_ESTOQUE"));
    definir(ds, "FATOR", dec(fator));
    definir(ds, "NOME_PRODUTO", proprio(q, "PRODUTO_DESCRICAO"));
    definir(ds, "NOME_MEDIDA", proprio(q, "PRODUTO_MEDIDA"));
    definir(ds, "ESTOQUE", inteiroDe(estoque));
    definir(ds, "COMISSAO", dec(producao::Inteiro(numero(q, "PRODUTO_COMISSAO"))));
    definir(ds, "NOME_MARCA", proprio(q, "PRODUTO_MARCA"));
    definir(ds, "PESO_BRUTO", dec(numero(q, "PRODUTO_PESO")));
    // Estimativa may give no value; the field is then left unset instead of showing 0.
    if (const auto e = producao::Estimativa(estoque, fator))
        definir(ds, "ESTIMATIVA", dec(*e));

    definir(ds, "NOME_IMPRESSOR", proprio(q, "IMPRESSOR_NOME"));
    definir(ds, "NOME_MAQUINA", proprio(q, "MAQUINA_NOME"));
    definir(ds, "NOME_CONFERENTE1", proprio(q, "CONFERENTE1_NOME"));
    definir(ds, "NOME_CONFERENTE2", proprio(q, "CONFERENTE2_NOME"));
    definir(ds, "NOME_EMBALADOR", proprio(q, "EMBALADOR_NOME"));
    definir(ds, "NOME_COR1", proprio(q, "COR1"));
    definir(ds, "NOME_COR2", proprio(q, "COR2"));
    definir(ds, "NOME_COR3", proprio(q, "COR3"));
    definir(ds, "NOME_COR4", texto(q, "COR4"));
    definir(ds, "NOME_COR_CHAPADO", proprio(q, "COR_CHAPADO"));
    definir(ds, "NOME_REFILAMENTO", proprio(q, "REFILAMENTO_DESCRICAO"));
    definir(ds, "NOME_REGULAGEM_OUTRO", proprio(q, "REGULAGEM_DESCRICAO"));

    // The linear total comes first because the square metres are worked out from it and the width;
    // the same pair follows for REGULAGEM_OUTRO.
    const Decimal refil = producao::TotalLinear(decimal(ds, "REFILAMENTO_QUANTIDADE"), decimal(ds, "REFILAMENTO_COMPRIMENTO"));
    definir(ds, "REFILAMENTO_TOTAL_LINEAR", dec(refil));
    definir(ds, "REFILAMENTO_TOTAL_M2", dec(producao::MetrosQuadrados(decimal(ds, "REFILAMENTO_LARGURA"), refil)));
    const Decimal regul =
        producao::TotalLinear(decimal(ds, "REGULAGEM_OUTRO_QUANTIDADE"), decimal(ds, "REGULAGEM_OUTRO_COMPRIMENTO"));
    definir(ds, "REGULAGEM_OUTRO_TOTAL_LINEAR", dec(regul));
    definir(ds, "REGULAGEM_OUTRO_M2", dec(producao::MetrosQuadrados(decimal(ds, "REGULAGEM_OUTRO_LARGURA"), regul)));
}

void TDMGrafica::PRODUCAO_REBOBINADORCalcFields(ClientDataSet &ds)
{
    const int codigo = inteiro(ds, "REBOBINADOR");
    // True when the rows come from a new load; then one statement reads the names of the rewinders
    // stored for the order, instead of one query per row.
    if (rebobinadores().acompanhar(ds)) {
        ::Query q(&VIVudorov->CONEXAO);
        q.setSQL(QStringLiteral("SELECT B.CODIGO, B.NOME FROM REBOBINADOR B WHERE B.CODIGO IN "
                                "(SELECT R.REBOBINADOR FROM ORDEM_PRODUCAO_REBOBINADOR R WHERE R.NUMERO = :NUMERO)"));
        q.setParam(QStringLiteral("NUMERO"), inteiro(ds, "NUMERO"));
        q.Open();
        guardarRebobinadores(q);
    }
    const QString *nome = rebobinadores().buscar(codigo);
    // Reached by a code typed into a row not yet saved, or by one that has no register.
    if (!nome) {
        ::Query q(&VIVudorov->CONEXAO);
        q.setSQL(QStringLiteral("SELECT CODIGO, NOME FROM REBOBINADOR WHERE CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("CODIGO"), codigo);
        q.Open();
        guardarRebobinadores(q);
        nome = rebobinadores().buscar(codigo);
    }
    // An unknown code sets an empty name instead of leaving the field as it was.
    definir(ds, "NOME", nome ? NomeProprio(*nome) : QString());
}

void TDMGrafica::PRODUCAO_ALMOXARIFADOCalcFields(ClientDataSet &ds)
{
    // Asked before the product is looked up, because its answer decides whether the bulk read runs
    // for this row.
    const bool nova = materias().acompanhar(ds);
    // A row whose EMPRESA is null or 0 uses the working company, so its product can be found
    // before the row is complete.
    const MateriaPrima &m = materia(inteiro(ds, "EMPRESA") ? inteiro(ds, "EMPRESA") : EmpresaAtual,
                                    inteiro(ds, "NUMERO"), inteiro(ds, "PRODUTO"), nova);
    definir(ds, "DESCRICAO", NomeProprio(m.descricao));
    definir(ds, "MEDIDA", NomeProprio(m.medida));
    definir(ds, "MARCA", NomeProprio(m.marca));
    const Decimal total = producao::TotalLinear(decimal(ds, "QUANTIDADE"), decimal(ds, "COMPRIMENTO"));
    const Decimal largura = decimal(ds, "LARGURA");
    definir(ds, "TOTAL_LINEAR", dec(total));
    definir(ds, "M2", dec(producao::MetrosQuadrados(largura, total)));
    definir(ds, "SOBRAM2", dec(producao::SobraM2(largura, decimal(ds, "SOBRA"))));
    definir(ds, "ENTRADA_REBOBINAGEM",
            dec(producao::EntradaRebobinagem(decimal(ds, "CARREIRAS"), decimal(ds, "APROVEITAMENTO"))));
    definir(ds, "CONVERTER", m.converter);
    // The factor goes in as stored, unlike FATOR on the order, which passes through Inteiro.
    definir(ds, "FATOR_CONVERSAO", dec(m.fator));
}

bool TDMGrafica::AbrirOrdem(int empresa, int numero)
{
    // The values follow the order in which the parameters stand in each statement. The rows open
    // first, and the result tells only whether the order itself was found.
    AbrirConsulta(SQL_PRODUCAO_REBOBINADOR, PRODUCAO_REBOBINADOR, {numero});
    AbrirConsulta(SQL_PRODUCAO_ALMOXARIFADO, PRODUCAO_ALMOXARIFADO, {empresa, numero});
    return AbrirConsulta(SQL_ORDEM, ORDEM, {empresa, numero});
}

// A generator in Firebird works outside transactions, so a drawn number is not given back when the
// caller rolls back; gaps are normal, and two workstations do not draw the same one.
int ProximoNumeroProducao(Connection &conexao)
{
    return int(ProximoValorGerador(conexao, QStringLiteral("GEN_PRODUCAO")));
}

void CriarDMGrafica()
{
    if (DMGrafica)
        return;
    instancia() = std::make_unique<TDMGrafica>();
    DMGrafica = instancia().get();
}

void LiberarDMGrafica()
{
    // The pointer is cleared before the module is destroyed, and a module owned by the start-up
    // list is not touched.
    if (instancia() && DMGrafica == instancia().get())
        DMGrafica = nullptr;
    instancia().reset();
}
