/*
 * Turns typed codes into names and query parameters for the sales reports and their forms. A code
 * passes through CodigoDigitado, which checks it, and ConsultaNome, which picks the lookup; forms
 * do this through the callbacks of CodigoDoCadastro, reports through codigo and nome. A report's
 * preparar runs first, as it sets the company and the codes that later steps read.
 */
#include "sales_report_base.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/forms/search_form.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/working_context.h"


namespace relvendas {

// Each query returns its text as NOME, the field that RelatorioVendas::nome asks for. Products are
// looked up within a company, the other registers by code alone.
ConsultaRelatorio ConsultaNome(Cadastro cadastro, qlonglong codigo, int empresa)
{
    switch (cadastro) {
    case Cadastro::Cliente:
        return {QStringLiteral("SELECT RAZAO AS NOME FROM CLIENTE WHERE CLIENTE = :CODIGO"),
                {{QStringLiteral("CODIGO"), codigo}}};
    case Cadastro::Vendedor:
        return {QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :CODIGO"), {{QStringLiteral("CODIGO"), codigo}}};
    case Cadastro::Cidade:
        return {QStringLiteral("SELECT DESCRICAO AS NOME FROM CIDADE WHERE CIDADE = :CODIGO"),
                {{QStringLiteral("CODIGO"), codigo}}};
    case Cadastro::Produto:
        return {QStringLiteral("SELECT DESCRICAO AS NOME FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :CODIGO"),
                {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CODIGO"), codigo}}};
    case Cadastro::Marca:
        return {QStringLiteral("SELECT DESCRICAO AS NOME FROM MARCA WHERE MARCA = :CODIGO"),
                {{QStringLiteral("CODIGO"), codigo}}};
    }
    return {};
}

// Blank text means no code and gives nullopt, while text that is not a valid code throws, so
// callers can tell the two apart.
std::optional<qlonglong> CodigoDigitado(const QVariant &texto, const QString &rotulo)
{
    const QString t = texto.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // The range is that of a non-negative 32-bit integer: 0 and 2147483647 pass, while -1,
    // 2147483648 and 12a are refused.
    if (!ok || v < 0 || v > 2147483647LL)
        throw TextReportError(QStringLiteral("O código de %1 deve ser um número inteiro: \"%2\".").arg(rotulo, t));
    return v;
}

namespace {

QString pesquisaDe(Cadastro c)
{
    switch (c) {
    case Cadastro::Cliente:
        return QStringLiteral("TPESQUISA_CLIENTE");
    case Cadastro::Vendedor:
        return QStringLiteral("TPESQUISA_VENDEDOR");
    case Cadastro::Cidade:
        return QStringLiteral("TPESQUISA_CIDADE");
    case Cadastro::Produto:
        return QStringLiteral("TPESQUISA_PRODUTO");
    case Cadastro::Marca:
        return QStringLiteral("TPESQUISA_MARCA");
    }
    return {};
}

} // namespace

CodigoRelatorio CodigoDoCadastro(Cadastro cadastro, const QString &edit, const QString &painel, const QString &rotulo,
                                 const QString &parametro, Connection *conexao)
{
    CodigoRelatorio c;
    c.edit = edit;
    c.painel = painel;
    c.rotulo = rotulo;
    c.parametro = parametro;
    c.pesquisa = [cadastro] {
        // Cleared first, so that the answer of an earlier search is not taken for this one.
        RetornoPesquisa.clear();
        AbrirFormulario(pesquisaDe(cadastro));
        return RespostaPesquisa();
    };
    // An empty string means nothing was typed, nullopt that the code does not exist. The
    // connection and company are resolved at each lookup, not when the field is built.
    c.consulta = [cadastro, conexao, rotulo](const QString &texto) -> std::optional<QString> {
        const std::optional<qlonglong> cod = CodigoDigitado(texto, rotulo);
        if (!cod)
            return QString();
        FonteBancoDados fonte(&ConexaoDoFormulario(conexao));
        const ReportTable t = fonte.abrir(ConsultaNome(cadastro, *cod, EmpresaAtual));
        if (t.linhas.empty())
            return std::nullopt;
        // Taking the first column relies on ConsultaNome selecting only the name.
        return dbvalue::toString(t.linhas.front().front()).trimmed();
    };
    return c;
}

// Ties go to the even digit: at two places 2.345 becomes 2.34 and 2.355 becomes 2.36.
Decimal Arredondar(const Decimal &v, int casas) { return v.roundHalfEven(casas); }

QString regua(int n, QChar c) { return QString(n, c); }

// Pads but does not cut: with n = 5, 42 gives 00042 and 123456 stays whole.
QString zeros(qlonglong v, int n) { return QString::number(v).rightJustified(n, u'0'); }

// The keys must match the :EMPRESA, :INICIO and :FINAL placeholders in the SQL.
QVariantMap periodo(const StandardReport &r, int empresa)
{
    return {{QStringLiteral("EMPRESA"), empresa},
            {QStringLiteral("INICIO"), r.DataInicio()},
            {QStringLiteral("FINAL"), r.DataFinal()}};
}

} // namespace relvendas

void RelatorioVendas::preparar()
{
    // With the flag off, contexto keeps the company it already had.
    if (contextoDeTrabalho) {
        contexto.EmpresaAtual = EmpresaAtual;
        contexto.EmpresaFantasia = EmpresaFantasia;
    }
}

std::optional<qlonglong> RelatorioVendas::codigo(const QString &parametro, const QString &rotulo) const
{
    return relvendas::CodigoDigitado(Parametros.value(parametro), rotulo);
}

QString RelatorioVendas::primeiro(const ConsultaRelatorio &consulta, const QString &campo)
{
    return primeiroTexto(ler(consulta), campo).trimmed();
}

QString RelatorioVendas::nome(relvendas::Cadastro cadastro, std::optional<qlonglong> codigo)
{
    // Without a code no query is run.
    if (!codigo)
        return {};
    return primeiro(relvendas::ConsultaNome(cadastro, *codigo, empresa()), QStringLiteral("NOME"));
}

void RelatorioDoVendedor::preparar()
{
    RelatorioVendas::preparar();
    vendedor_ = codigo(parametro_, QStringLiteral("vendedor"));
    // A missing code is refused before the name lookup; when it is optional, the name just stays
    // empty.
    if (!vendedor_ && obrigatorio_)
        throw TextReportError(QStringLiteral("Informe o código do vendedor."));
    nome_ = nome(relvendas::Cadastro::Vendedor, vendedor_);
}

Connection &ConexaoDosRelatorios() { return ConexaoDoFormulario(nullptr); }
