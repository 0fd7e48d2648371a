#include "ecf_data_module.h"

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"

#include <memory>
#include <stdexcept>

TDMMaquina *DMMaquina = nullptr;

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

std::unique_ptr<TDMMaquina> &instancia()
{
    static std::unique_ptr<TDMMaquina> m;
    return m;
}

struct RegistroMaquina {
    RegistroMaquina()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMMaquina"), [] {
            LiberarDMMaquina();
            auto m = std::shared_ptr<TDMMaquina>(new TDMMaquina, [](TDMMaquina *p) {
                if (DMMaquina == p)
                    DMMaquina = nullptr;
                delete p;
            });
            DMMaquina = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroMaquina;

// the first column of the row a look-up finds (null when none); the codes
// come from the row being calculated and are bound
QVariant procurar(const char *sql, const QVariantList &valores)
{
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(L(sql));
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.rows().front().at(0);
}

QVariant valor(ClientDataSet &ds, const char *campo) { return ds.FieldByName(L(campo)).Value(); }
bool informado(ClientDataSet &ds, const char *campo) { return !dbvalue::isNull(valor(ds, campo)); }
void definir(ClientDataSet &ds, const char *campo, const QVariant &v) { Definir(ds, L(campo), v); }
QString texto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : v.toString(); }

// the name of a code: the text of the look-up as a proper name
void nome(ClientDataSet &ds, const char *campo, const char *sql, const QVariantList &valores)
{
    definir(ds, campo, NomeProprio(texto(procurar(sql, valores))));
}

Decimal decimal(ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.FieldByName(L(campo));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

void cadeia(::Query &sql, DataSetProvider &dsp, ClientDataSet &cds, const char *nomeConjunto, const char *texto,
            const char *chaves, bool reconcile)
{
    MontarCadeia(VIVudorov->CONEXAO, sql, dsp, cds, L(nomeConjunto), L(texto), L(chaves), reconcile);
}

void declarar(ClientDataSet &ds, const char *nomeConjunto, std::vector<CampoCalculado> campos,
              void (*calcular)(ClientDataSet &))
{
    DeclaracaoCalculo d;
    d.nome = L(nomeConjunto);
    d.campos = std::move(campos);
    d.calcular = calcular;
    InstalarCalculo(ds, std::move(d));
}

} // namespace

TDMMaquina::TDMMaquina()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    cadeia(SQL_CUPOM, DSP_CUPOM, CUPOM, "CUPOM",
           "SELECT * FROM MAQUINA WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO", "LANCAMENTO", true);
    cadeia(SQL_ESCRITA, DSP_ESCRITA, ESCRITA, "ESCRITA",
           "SELECT * FROM MAQUINA_ESCRITURA WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO ORDER BY ITEM",
           "LANCAMENTO;ITEM", true);
    cadeia(SQL_ECF, DSP_ECF, ECF, "ECF", "SELECT * FROM ECF WHERE EMPRESA = :EMPRESA AND ECF = :ECF", "EMPRESA;ECF",
           true);
    cadeia(SQL_ALIQUOTA, DSP_ALIQUOTA, ALIQUOTA, "ALIQUOTA",
           "SELECT * FROM MAQUINA_ALIQUOTA WHERE EMPRESA = :EMPRESA AND MAQUINA = :MAQUINA",
           "EMPRESA;MAQUINA;ALIQUOTA", false);
    declarar(CUPOM, "DMMaquina.CUPOM",
             {CampoTexto("NOME_MAQUINA", 50), CampoTexto("NOME_DIA", 20), CampoTexto("NOME_MODELO", 50),
              CampoValor("TOTAL_LIQUIDO")},
             &TDMMaquina::CUPOMCalcFields);
    declarar(ESCRITA, "DMMaquina.ESCRITA",
             {CampoTexto("NOME_ALIQUOTA", 50), CampoTexto("ALIQUOTA_BASE_CALCULO", 1),
              CampoTexto("ALIQUOTA_SUBSTITUICAO", 1), CampoTexto("ALIQUOTA_ISENTA", 1), CampoTexto("NOME_CFOP", 100)},
             &TDMMaquina::ESCRITACalcFields);
    declarar(ECF, "DMMaquina.ECF",
             {CampoTexto("NOME_MODELO", 50), CampoTexto("NOME_TRANSACAO", 50), CampoTexto("NOME_CLIENTE", 100),
              CampoTexto("NOME_CONTA_DEBITO", 100), CampoTexto("NOME_CONTA_CREDITO", 100)},
             &TDMMaquina::ECFCalcFields);
}

void TDMMaquina::CUPOMCalcFields(ClientDataSet &ds)
{
    // the printer of the reduction's own company
    if (informado(ds, "ECF") && ds.FieldByName(QStringLiteral("ECF")).AsInteger() != 0)
        nome(ds, "NOME_MAQUINA", "SELECT DESCRICAO FROM ECF WHERE EMPRESA = :EMPRESA AND ECF = :ECF",
             {valor(ds, "EMPRESA"), valor(ds, "ECF")});
    const Field &data = ds.FieldByName(QStringLiteral("DATA"));
    if (!data.IsNull())
        definir(ds, "NOME_DIA", DiaSemana(data.AsDate()));
    if (informado(ds, "MODELO"))
        nome(ds, "NOME_MODELO", "SELECT DESCRICAO FROM MODELO WHERE CODIGO = :CODIGO", {valor(ds, "MODELO")});
    definir(ds, "TOTAL_LIQUIDO",
            QVariant::fromValue(decimal(ds, "VENDA_BRUTA") - decimal(ds, "SERVICOS") - decimal(ds, "DESCONTOS") -
                                decimal(ds, "CANCELAMENTOS")));
}

void TDMMaquina::ESCRITACalcFields(ClientDataSet &ds)
{
    if (informado(ds, "ALIQUOTA")) {
        ::Query q(&VIVudorov->CONEXAO);
        q.setSQL(QStringLiteral("SELECT DESCRICAO, BASE_CALCULO, SUBSTITUICAO, ISENTO FROM ALIQUOTA "
                                "WHERE ALIQUOTA = :ALIQUOTA"));
        q.setParam(0, valor(ds, "ALIQUOTA"));
        q.Open();
        if (!q.IsEmpty()) {
            definir(ds, "NOME_ALIQUOTA", NomeProprio(texto(q.value(QStringLiteral("DESCRICAO")))));
            definir(ds, "ALIQUOTA_BASE_CALCULO", texto(q.value(QStringLiteral("BASE_CALCULO"))).trimmed());
            definir(ds, "ALIQUOTA_SUBSTITUICAO", texto(q.value(QStringLiteral("SUBSTITUICAO"))).trimmed());
            definir(ds, "ALIQUOTA_ISENTA", texto(q.value(QStringLiteral("ISENTO"))).trimmed());
        }
    }
    if (informado(ds, "CFOP"))
        nome(ds, "NOME_CFOP", "SELECT DESCRICAO FROM CFOP WHERE CFOP = :CFOP", {valor(ds, "CFOP")});
}

void TDMMaquina::ECFCalcFields(ClientDataSet &ds)
{
    const QVariant empresa = valor(ds, "EMPRESA");
    if (informado(ds, "MODELO"))
        nome(ds, "NOME_MODELO", "SELECT DESCRICAO FROM MODELO WHERE CODIGO = :CODIGO", {valor(ds, "MODELO")});
    if (informado(ds, "TRANSACAO"))
        nome(ds, "NOME_TRANSACAO", "SELECT DESCRICAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :TRANSACAO",
             {empresa, valor(ds, "TRANSACAO")});
    if (informado(ds, "CLIENTE"))
        nome(ds, "NOME_CLIENTE", "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE", {valor(ds, "CLIENTE")});
    // the accounts of the chart of the company whose books take the posting
    for (const auto &[conta, campo] : {std::pair{"CONTA_DEBITO", "NOME_CONTA_DEBITO"},
                                       std::pair{"CONTA_CREDITO", "NOME_CONTA_CREDITO"}})
        if (informado(ds, conta))
            nome(ds, campo, "SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                 {CodigoEmpresa, valor(ds, conta)});
}

void CriarDMMaquina()
{
    if (DMMaquina)
        return;
    instancia() = std::make_unique<TDMMaquina>();
    DMMaquina = instancia().get();
}

void LiberarDMMaquina()
{
    if (DMMaquina == instancia().get())
        DMMaquina = nullptr;
    instancia().reset();
}
