/*
 * Supplies the register lookups, number formats and header and page-break steps that stock reports
 * build on. A code gets its name by two paths: a panel edit runs the callbacks made by
 * CodigoDoRegistro, and a report run calls nomeRegistro, which queries afresh. At each run
 * preparar can refill dadosEmpresa, which the two address lines read, so it has to come before
 * they are printed.
 */
#include "stock_report_base.h"

#include "core/access/form_launcher.h"
#include "core/forms/search_form.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/working_context.h"

namespace relestoque {

// Each select puts the name first and aliases it NOME, since nomeRegistro reads it by alias and
// the panel callback by position. Only the price table is keyed by company; the other registers
// ignore `empresa`.
ConsultaRelatorio ConsultaNome(RegistroEstoque registro, qlonglong codigo, int empresa)
{
    const QVariantMap cod{{QStringLiteral("CODIGO"), codigo}};
    switch (registro) {
    case RegistroEstoque::Fornecedor:
        return {QStringLiteral("SELECT RAZAO AS NOME FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO"), cod};
    case RegistroEstoque::Grupo:
        return {QStringLiteral("SELECT DESCRICAO AS NOME FROM GRUPO WHERE GRUPO = :CODIGO"), cod};
    case RegistroEstoque::Subgrupo:
        return {QStringLiteral("SELECT DESCRICAO AS NOME FROM SUBGRUPO WHERE SUBGRUPO = :CODIGO"), cod};
    case RegistroEstoque::Marca:
        return {QStringLiteral("SELECT DESCRICAO AS NOME FROM MARCA WHERE MARCA = :CODIGO"), cod};
    case RegistroEstoque::TabelaPreco:
        return {QStringLiteral("SELECT DESCRICAO AS NOME, INDEXADOR FROM TABELA_PRECO WHERE EMPRESA = :EMPRESA AND "
                               "TABELA = :CODIGO"),
                {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("EMPRESA"), empresa}}};
    }
    // Reached only with a value outside the enum. With no default case, compilers can warn when a
    // new register lacks its query.
    return {};
}

ConsultaRelatorio ConsultaFantasia(qlonglong fornecedor)
{
    return {QStringLiteral("SELECT FANTASIA AS NOME FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO"),
            {{QStringLiteral("CODIGO"), fornecedor}}};
}

namespace {

QString PesquisaDe(RegistroEstoque r)
{
    switch (r) {
    case RegistroEstoque::Fornecedor:
        return QStringLiteral("TPESQUISA_FORNECEDOR");
    case RegistroEstoque::Grupo:
        return QStringLiteral("TPESQUISA_GRUPO");
    case RegistroEstoque::Subgrupo:
        return QStringLiteral("TPESQUISA_SUBGRUPO");
    case RegistroEstoque::Marca:
        return QStringLiteral("TPESQUISA_MARCA");
    case RegistroEstoque::TabelaPreco:
        return QStringLiteral("TPESQUISA_TABELA_PRECOS");
    }
    return {};
}

} // namespace

CodigoRelatorio CodigoDoRegistro(RegistroEstoque registro, const QString &edit, const QString &painel,
                                 const QString &rotulo, const QString &parametro, Connection *conexao)
{
    CodigoRelatorio c;
    c.edit = edit;
    c.painel = painel;
    c.rotulo = rotulo;
    c.parametro = parametro;
    c.vazioTodos = false;
    // The shared result is cleared before the form opens, so a choice left by an earlier search is
    // not still there if this one closes without a pick.
    c.pesquisa = [registro] {
        RetornoPesquisa.clear();
        AbrirFormulario(PesquisaDe(registro));
        return RespostaPesquisa();
    };
    // An empty string means no code was obtained, while nullopt means the code has no row. The
    // connection is captured as a bare pointer and must outlive the callback.
    c.consulta = [registro, conexao, rotulo](const QString &texto) -> std::optional<QString> {
        const std::optional<qlonglong> cod = relvendas::CodigoDigitado(texto, rotulo);
        if (!cod)
            return QString();
        FonteBancoDados fonte(&ConexaoDoFormulario(conexao));
        const ReportTable t = fonte.abrir(registro == RegistroEstoque::Fornecedor
                                              ? ConsultaFantasia(*cod)
                                              : ConsultaNome(registro, *cod, EmpresaAtual));
        if (t.linhas.empty())
            return std::nullopt;
        return dbvalue::toString(t.linhas.front().front()).trimmed();
    };
    return c;
}

// Pads after rounding half to even: 12.5 with n = 6 gives "000012", and -7 with n = 4 gives
// "-007", the sign taking one place. Longer numbers are not cut.
QString Zeros(const Decimal &v, int n)
{
    const QString t = v.round(0, Decimal::Rounding::HalfEven).toString(0, QLatin1Char('.'));
    if (t.startsWith(u'-'))
        return QLatin1Char('-') + t.mid(1).rightJustified(n - 1, u'0');
    return t.rightJustified(n, u'0');
}

// Ties go to the even digit, so 2.5 prints as 2 and 3.5 as 4. A number wider than `n` is kept
// whole and pushes the columns after it.
QString Inteiro(const Decimal &v, int n)
{
    return v.round(0, Decimal::Rounding::HalfEven).toString(0, QLatin1Char('.')).rightJustified(n, u' ');
}

} // namespace relestoque

void RelatorioEstoque::preparar()
{
    RelatorioVendas::preparar();
    // The values are matched to the struct's fields by position, and all are strings, so
    // reordering either side would swap them without a compile error.
    if (contextoDeTrabalho)
        dadosEmpresa = {EmpresaInscricao, EmpresaCNPJ, EmpresaEndereco, EmpresaNumero, EmpresaBairro,
                        EmpresaNomeCidade, EmpresaUF, EmpresaDDD, EmpresaFone};
}

void RelatorioEstoque::quebra(int limite, bool regua)
{
    if (Linha <= limite)
        return;
    // The rule must go out before the page change to close the page being left.
    if (regua)
        RELATORIO.Imp(Linha, 1, relestoque::Regua());
    RELATORIO.Novapagina();
}

// Throwing ends the run with a message naming the field. Only a missing code is refused here; a
// zero that codigo returns passes.
qlonglong RelatorioEstoque::codigoObrigatorio(const QString &parametro, const QString &rotulo) const
{
    const std::optional<qlonglong> c = codigo(parametro, rotulo);
    if (!c)
        throw TextReportError(QStringLiteral("Informe o código de %1.").arg(rotulo));
    return *c;
}

// Uses the report's own empresa(), whereas the panel callback uses EmpresaAtual; the difference
// matters only for price tables.
QString RelatorioEstoque::nomeRegistro(RegistroEstoque registro, qlonglong codigo)
{
    return primeiro(relestoque::ConsultaNome(registro, codigo, empresa()), QStringLiteral("NOME"));
}

// A missing parameter reads as empty text and so counts as no, while " s " counts as yes.
bool RelatorioEstoque::opcaoTodos() const
{
    return Parametros.value(QStringLiteral("OPCAO")).toString().trimmed().toUpper() == QLatin1String("S");
}

void RelatorioEstoque::topo(int pagina, const QString &titulo, int estiloTitulo, FormaEmpresa forma, bool hora,
                            const QString &rotuloPagina, const QString &rotuloEmissao, int regua)
{
    CabecalhoPadrao c;
    c.titulo = titulo;
    c.estiloTitulo = estiloTitulo;
    c.formaEmpresa = forma;
    c.hora = hora;
    c.rotuloPagina = rotuloPagina;
    c.rotuloEmissao = rotuloEmissao;
    c.larguraRegua = regua;
    ImprimirTopoCabecalho(RELATORIO, pagina, c, contexto);
}

// The labels are fixed text, so a blank number still leaves "Número:" at the end.
QString RelatorioEstoque::linhaEndereco() const
{
    return dadosEmpresa.endereco + QStringLiteral(" - ") + dadosEmpresa.bairro + QStringLiteral(" Número:") +
           dadosEmpresa.numero;
}

QString RelatorioEstoque::linhaCidade() const
{
    return dadosEmpresa.cidade + QStringLiteral("-") + dadosEmpresa.uf + QStringLiteral("  Fone:") + dadosEmpresa.ddd +
           QStringLiteral(" ") + dadosEmpresa.fone;
}
