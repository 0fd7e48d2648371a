#include "service_data_module.h"

#include "service_order_values.h"

#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"

#include <memory>
#include <stdexcept>

TDMServico *DMServico = nullptr;

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

std::unique_ptr<TDMServico> &instanciaServico()
{
    static std::unique_ptr<TDMServico> m;
    return m;
}

struct RegistroServico {
    RegistroServico()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMServico"), [] {
            LiberarDMServico();
            auto m = std::shared_ptr<TDMServico>(new TDMServico, [](TDMServico *p) {
                if (DMServico == p)
                    DMServico = nullptr;
                delete p;
            });
            DMServico = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroServico;

long long inteiroDe(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(L(campo));
    return !f || f->IsNull() ? 0 : f->AsInteger();
}

Decimal valorDe(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(L(campo));
    return !f || f->IsNull() ? Decimal() : f->AsDecimal();
}

void definir(ClientDataSet &ds, const char *campo, const QVariant &v) { Definir(ds, L(campo), v); }

QString textoDe(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }

// the names of a load's lines, read once for the whole load and then by
// code for a code typed into a line
struct NomesDaLinha {
    QString descricao, referencia, medida, marca;
};

struct LeituraDaCarga {
    const char *todos;  // the names of every line of the order (:EMPRESA, :NUMERO)
    const char *um;     // the names of one code (:CODIGO, :EMPRESA)
};

// every code of the load's lines comes back, with no names when its row is
// not found, so a line whose code has no row reads nothing more
const LeituraDaCarga kServicos = {
    "SELECT DISTINCT O.SERVICO, S.DESCRICAO FROM OS_SERVICO O LEFT JOIN SERVICO S ON S.SERVICO = O.SERVICO "
    "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO",
    "SELECT SERVICO, DESCRICAO FROM SERVICO WHERE SERVICO = :CODIGO"};
const LeituraDaCarga kTecnicos = {
    "SELECT O.TECNICO, MIN(T.NOME) FROM OS_SERVICO O LEFT JOIN TECNICO T ON T.TECNICO = O.TECNICO "
    "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO GROUP BY O.TECNICO",
    "SELECT FIRST 1 TECNICO, NOME FROM TECNICO WHERE TECNICO = :CODIGO"};
// an inactive product, or one whose brand or unit row is missing, is not found
const LeituraDaCarga kProdutos = {
    "SELECT DISTINCT O.PRODUTO, P.DESCRICAO, P.REFERENCIA, P.MEDIDA, P.MARCA FROM OS_PRODUTO O LEFT JOIN "
    "(SELECT PRO.PRODUTO, PRO.DESCRICAO, PRO.REFERENCIA, MED.DESCRICAO AS MEDIDA, MAR.DESCRICAO AS MARCA "
    "FROM PRODUTO PRO JOIN MARCA MAR ON MAR.MARCA = PRO.MARCA JOIN MEDIDA MED ON MED.MEDIDA = PRO.MEDIDA "
    "WHERE PRO.EMPRESA = :EMPRESA_PRODUTO AND PRO.ATIVO = 'S') P ON P.PRODUTO = O.PRODUTO "
    "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO",
    "SELECT PRO.PRODUTO, PRO.DESCRICAO, PRO.REFERENCIA, MED.DESCRICAO, MAR.DESCRICAO "
    "FROM PRODUTO PRO JOIN MARCA MAR ON MAR.MARCA = PRO.MARCA JOIN MEDIDA MED ON MED.MEDIDA = PRO.MEDIDA "
    "WHERE PRO.PRODUTO = :CODIGO AND PRO.EMPRESA = :EMPRESA_PRODUTO AND PRO.ATIVO = 'S'"};

NomesDaLinha nomesDe(const Row &r)
{
    NomesDaLinha n;
    n.descricao = r.size() > 1 ? textoDe(r[1]) : QString();
    n.referencia = r.size() > 2 ? textoDe(r[2]) : QString();
    n.medida = r.size() > 3 ? textoDe(r[3]) : QString();
    n.marca = r.size() > 4 ? textoDe(r[4]) : QString();
    return n;
}

// the names of `codigo` for the line being calculated: the whole load read
// with its first line, a code not among them read alone
const NomesDaLinha &nomesDaLinha(CacheDaCarga<NomesDaLinha> &cache, ClientDataSet &ds, const LeituraDaCarga &leitura,
                                 long long codigo)
{
    Connection &c = VIVudorov->CONEXAO;
    auto ligar = [&](::Query &q) {
        const std::pair<const char *, QVariant> valores[] = {{"EMPRESA", inteiroDe(ds, "EMPRESA")},
                                                             {"NUMERO", inteiroDe(ds, "NUMERO")},
                                                             {"EMPRESA_PRODUTO", EmpresaAtual},
                                                             {"CODIGO", codigo}};
        for (const auto &[nome, v] : valores)
            if (q.FindParam(L(nome)))
                q.setParam(L(nome), v);
    };
    if (cache.acompanhar(ds)) {
        ::Query q(&c);
        q.setSQL(L(leitura.todos));
        ligar(q);
        q.Open();
        for (const Row &r : q.rows())
            cache.guardar(dbvalue::toInt(r[0]), nomesDe(r));
    }
    if (const NomesDaLinha *n = cache.buscar(codigo))
        return *n;
    ::Query q(&c);
    q.setSQL(L(leitura.um));
    ligar(q);
    q.Open();
    return cache.guardar(codigo, q.IsEmpty() ? NomesDaLinha{} : nomesDe(q.rows().front()));
}

CacheDaCarga<NomesDaLinha> &cacheServicos()
{
    static CacheDaCarga<NomesDaLinha> c;
    return c;
}
CacheDaCarga<NomesDaLinha> &cacheTecnicos()
{
    static CacheDaCarga<NomesDaLinha> c;
    return c;
}
CacheDaCarga<NomesDaLinha> &cacheProdutos()
{
    static CacheDaCarga<NomesDaLinha> c;
    return c;
}

} // namespace

TDMServico::TDMServico()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    Connection &c = VIVudorov->CONEXAO;
    MontarCadeia(c, SQL_ORDEM, DSP_ORDEM, ORDEM, L("ORDEM"), L("SELECT * FROM OS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 L("EMPRESA;NUMERO"), true);
    MontarCadeia(c, SQL_OSSERVICO, DSP_OSSERVICO, OSSERVICO, L("OSSERVICO"),
                 L("SELECT * FROM OS_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                 L("NUMERO;ITEM"), true);
    MontarCadeia(c, SQL_OSPRODUTO, DSP_OSPRODUTO, OSPRODUTO, L("OSPRODUTO"),
                 L("SELECT * FROM OS_PRODUTO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                 L("EMPRESA;NUMERO;ITEM"), true);
    MontarCadeia(c, SQL_SERVICO, DSP_SERVICO, SERVICO, L("SERVICO"), L("SELECT * FROM SERVICO WHERE SERVICO = :SERVICO"),
                 L("SERVICO"), true);
    MontarCadeia(c, SQL_TECNICO, DSP_TECNICO, TECNICO, L("TECNICO"), L("SELECT * FROM TECNICO WHERE TECNICO = :TECNICO"),
                 L("EMPRESA;TECNICO"), true);
    MontarCadeia(c, SQL_ATENDIMENTO, DSP_ATENDIMENTO, ATENDIMENTO, L("ATENDIMENTO"),
                 L("SELECT * FROM ATENDIMENTO WHERE ATENDIMENTO = :ATENDIMENTO"), L("ATENDIMENTO"), true);
    MontarCadeia(c, SQL_OBJETO, DSP_OBJETO, OBJETO, L("OBJETO"), L("SELECT * FROM OBJETO WHERE OBJETO = :OBJETO"),
                 L("OBJETO"), true);
    MontarCadeia(c, SQL_GRUPO, DSP_GRUPO, GRUPO, L("GRUPO"), L("SELECT * FROM GRUPO_SERVICO WHERE GRUPO = :GRUPO"),
                 L("GRUPO"), true);
    SQL_PRODUTO.setConnection(&c);
    SQL_PRODUTO.setSQL(L("Select PRO.DESCRICAO AS DESCRICAO, PRO.REFERENCIA AS REFERENCIA, MED.DESCRICAO AS MEDIDA, "
                         "MAR.DESCRICAO AS MARCA, PRO.PRECO_VENDA AS PRECO_VENDA, PRO.PRECO_CUSTO AS PRECO_CUSTO "
                         "FROM PRODUTO PRO, MARCA MAR, MEDIDA MED WHERE PRO.MARCA = MAR.MARCA AND PRO.MEDIDA = MED.MEDIDA "
                         "AND PRO.PRODUTO = :PRODUTO AND PRO.EMPRESA = :EMPRESA AND PRO.ATIVO = 'S'"));
    SQL_SERVICO_RFB.setConnection(&c);
    SQL_SERVICO_RFB.setSQL(L("SELECT CODIGO, DESCRICAO, TIPO FROM SERVICO_RFB WHERE CODIGO = :CODIGO"));

    auto declarar = [](ClientDataSet &ds, const char *nome, std::vector<CampoCalculado> campos, QStringList consulta,
                       CalculoHandler h) {
        DeclaracaoCalculo d;
        d.nome = L(nome);
        d.campos = std::move(campos);
        d.consulta = std::move(consulta);
        d.calcular = std::move(h);
        InstalarCalculo(ds, std::move(d));
    };
    declarar(ORDEM, "DMServico.ORDEM",
             {CampoTexto("NOME_TRANSACAO", 50), CampoTexto("NOME_ATENDIMENTO", 50), CampoTexto("NOME_ESPECIE", 50),
              CampoTexto("NOME_OBJETO", 50), CampoTexto("IDENTIFICACAO", 30), CampoTexto("FROTA", 10),
              CampoTexto("NOME_TECNICO", 50), CampoTexto("NOME_CLIENTE", 50), CampoTexto("NOME_CIDADE", 30),
              CampoTexto("NOME_UF", 2), CampoTexto("DIASEMANA_ENTRADA", 20), CampoTexto("NOME_SITUACAO", 30),
              CampoTexto("NOME_FORMAPGTO", 50), CampoValor("TOTAL_CALCULADO")},
             {L("DMEscrita.TRANSACAO"), L("DMServico.ATENDIMENTO"), L("VIVudorov.MSG"), L("VIVudorov.ESPECIE"),
              L("DMServico.OBJETO"), L("DMServico.TECNICO"), L("VIVudorov.CLIENTE"), L("VIVudorov.FORMAPGTO")},
             &TDMServico::ORDEMCalcFields);
    declarar(OSSERVICO, "DMServico.OSSERVICO",
             {CampoTexto("DESCRICAO", 50), CampoTexto("NOME_TECNICO", 40), CampoValor("VALOR_COM_DESCONTO"),
              CampoValor("TOTAL")},
             {}, &TDMServico::OSSERVICOCalcFields);
    declarar(OSPRODUTO, "DMServico.OSPRODUTO",
             {CampoTexto("REFERENCIA", 30), CampoTexto("DESCRICAO", 70), CampoTexto("MEDIDA", 20), CampoTexto("MARCA", 50),
              CampoValor("VALOR_COM_DESCONTO"), CampoValor("TOTAL")},
             {}, &TDMServico::OSPRODUTOCalcFields);
    declarar(SERVICO, "DMServico.SERVICO",
             {CampoTexto("NOME_GRUPO", 50), CampoTexto("NOME_GT", 50), CampoTexto("NOME_REFERENCIAL", 50)},
             {L("DMServico.GRUPO"), L("DMEscrita.GRUPO")}, &TDMServico::SERVICOCalcFields);
    declarar(OBJETO, "DMServico.OBJETO", {CampoTexto("NOME_CLIENTE", 50)}, {L("VIVudorov.CLIENTE")},
             &TDMServico::OBJETOCalcFields);
}

bool TDMServico::AbrirOrdem(int empresa, int numero)
{
    const bool achou = AbrirConsulta(SQL_ORDEM, ORDEM, {empresa, numero});
    const int linhas = achou ? numero : 0;
    AbrirConsulta(SQL_OSSERVICO, OSSERVICO, {empresa, linhas});
    AbrirConsulta(SQL_OSPRODUTO, OSPRODUTO, {empresa, linhas});
    return achou;
}

void TDMServico::ORDEMCalcFields(ClientDataSet &ds)
{
    // the shared datasets are left on the order's rows, in this order
    if (DMEscrita)
        Consultar(&DMEscrita->TRANSACAO, {EmpresaAtual, inteiroDe(ds, "TRANSACAO")});
    definir(ds, "NOME_TRANSACAO", DMEscrita ? NomeProprioDe(DMEscrita->TRANSACAO, L("DESCRICAO")) : QString());
    TDMServico *m = DMServico;
    if (const long long a = inteiroDe(ds, "ATENDIMENTO"); a != 0 && m && Consultar(&m->ATENDIMENTO, {a}))
        definir(ds, "NOME_ATENDIMENTO", NomeProprioDe(m->ATENDIMENTO, L("DESCRICAO")));
    if (DMFaturamento && Encontrado(DMFaturamento->NATUREZA)) {
        if (const long long msg = InteiroDe(DMFaturamento->NATUREZA, L("MENSAGEM")); msg != 0)
            Consultar(&VIVudorov->MSG, {msg});
    }
    if (const long long e = inteiroDe(ds, "ESPECIE"); e != 0 && Consultar(&VIVudorov->ESPECIE, {e}))
        definir(ds, "NOME_ESPECIE", NomeProprioDe(VIVudorov->ESPECIE, L("DESCRICAO")));
    if (const long long o = inteiroDe(ds, "OBJETO"); o != 0 && m && Consultar(&m->OBJETO, {o})) {
        definir(ds, "NOME_OBJETO", NomeProprioDe(m->OBJETO, L("DESCRICAO")));
        definir(ds, "IDENTIFICACAO", TextoDe(m->OBJETO, L("IDENTIFICACAO")));
        definir(ds, "FROTA", TextoDe(m->OBJETO, L("FROTA")));
    }
    if (const long long t = inteiroDe(ds, "TECNICO"); t != 0 && m && Consultar(&m->TECNICO, {t}))
        definir(ds, "NOME_TECNICO", NomeProprioDe(m->TECNICO, L("NOME")));
    if (const long long c = inteiroDe(ds, "CLIENTE"); c != 0 && Consultar(&VIVudorov->CLIENTE, {c})) {
        definir(ds, "NOME_CLIENTE", NomeProprioDe(VIVudorov->CLIENTE, L("FANTASIA")));
        definir(ds, "NOME_CIDADE", NomeProprioDe(VIVudorov->CLIENTE, L("NOME_CIDADE")));
        definir(ds, "NOME_UF", TextoDe(VIVudorov->CLIENTE, L("NOME_UF")));
    }
    if (const Field &f = ds.FieldByName(L("ENTRADA")); !f.IsNull())
        definir(ds, "DIASEMANA_ENTRADA", DiaSemana(f.AsDate()));
    definir(ds, "NOME_SITUACAO", NomeSituacaoOS(ds.FieldByName(L("SITUACAO")).AsString()));
    if (const long long p = inteiroDe(ds, "FORMAPGTO"); p != 0 && Consultar(&VIVudorov->FORMAPGTO, {p}))
        definir(ds, "NOME_FORMAPGTO", NomeProprioDe(VIVudorov->FORMAPGTO, L("DESCRICAO")));
    definir(ds, "TOTAL_CALCULADO", QVariant::fromValue(TotalCalculadoOS(valorDe(ds, "TOTAL"), valorDe(ds, "TOTAL_ENTRADA"),
                                                                        valorDe(ds, "TOTAL_DESCONTO"))));
}

void TDMServico::OSSERVICOCalcFields(ClientDataSet &ds)
{
    if (const long long s = inteiroDe(ds, "SERVICO"); s != 0)
        definir(ds, "DESCRICAO", NomeProprio(nomesDaLinha(cacheServicos(), ds, kServicos, s).descricao));
    if (const long long t = inteiroDe(ds, "TECNICO"); t != 0)
        definir(ds, "NOME_TECNICO", nomesDaLinha(cacheTecnicos(), ds, kTecnicos, t).descricao);
    const Decimal valor = valorDe(ds, "VALOR"), desconto = valorDe(ds, "DESCONTO");
    definir(ds, "VALOR_COM_DESCONTO", QVariant::fromValue(ValorComDesconto(valor, desconto)));
    definir(ds, "TOTAL", QVariant::fromValue(TotalLinhaServico(valorDe(ds, "QTD"), valor, desconto)));
}

void TDMServico::OSPRODUTOCalcFields(ClientDataSet &ds)
{
    if (const long long p = inteiroDe(ds, "PRODUTO"); p != 0) {
        const NomesDaLinha &n = nomesDaLinha(cacheProdutos(), ds, kProdutos, p);
        definir(ds, "DESCRICAO", NomeProprio(n.descricao));
        definir(ds, "MARCA", NomeProprio(n.marca));
        definir(ds, "MEDIDA", NomeProprio(n.medida));
        definir(ds, "REFERENCIA", NomeProprio(n.referencia));
    }
    const Decimal valor = valorDe(ds, "VALOR"), desconto = valorDe(ds, "DESCONTO");
    definir(ds, "VALOR_COM_DESCONTO", QVariant::fromValue(ValorComDesconto(valor, desconto)));
    definir(ds, "TOTAL", QVariant::fromValue(TotalLinhaProduto(valorDe(ds, "QTD"), valor, desconto)));
}

void TDMServico::SERVICOCalcFields(ClientDataSet &ds)
{
    if (TDMServico *m = DMServico) {
        Consultar(&m->GRUPO, {inteiroDe(ds, "GRUPO")});
        definir(ds, "NOME_GRUPO", NomeProprioDe(m->GRUPO, L("DESCRICAO")));
    }
    if (DMEscrita) {
        Consultar(&DMEscrita->GRUPO, {inteiroDe(ds, "GRUPO_TRIBUTACAO")});
        definir(ds, "NOME_GT", NomeProprioDe(DMEscrita->GRUPO, L("DESCRICAO")));
    }
    QString referencial;
    if (TDMServico *m = DMServico; m && AbrirConsultaSQL(m->SQL_SERVICO_RFB, {inteiroDe(ds, "SERVICO_RFB")}))
        referencial = textoDe(m->SQL_SERVICO_RFB.value(L("DESCRICAO"))).left(50);
    definir(ds, "NOME_REFERENCIAL", referencial);
}

void TDMServico::OBJETOCalcFields(ClientDataSet &ds)
{
    if (const long long c = inteiroDe(ds, "CLIENTE"); c != 0 && Consultar(&VIVudorov->CLIENTE, {c}))
        definir(ds, "NOME_CLIENTE", TextoDe(VIVudorov->CLIENTE, L("RAZAO")));
}

void CriarDMServico()
{
    if (DMServico)
        return;
    instanciaServico() = std::make_unique<TDMServico>();
    DMServico = instanciaServico().get();
}

void LiberarDMServico()
{
    if (instanciaServico() && DMServico == instanciaServico().get())
        DMServico = nullptr;
    instanciaServico().reset();
}

TDMServico &ModuloServico()
{
    if (!DMServico)
        CriarDMServico();
    return *DMServico;
}
