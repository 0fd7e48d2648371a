/*
 * Supplies the outbound-invoice part of a book-rows form whose common behaviour lies in
 * FormularioLivroFiscal. The constructor describes the datasets and grid columns and hands them to
 * Montar; the overrides open, reload and delete the rows of one invoice and look up the two
 * states. Rows are keyed by EmpresaAtual and the invoice number, with 0 standing for no invoice.
 * The datasets belong to the shared modules DMEscrita and DMEscrita_Saida, which must exist before
 * the form is built.
 */
#include "outbound_book_form.h"

#include "invoicing/invoice_book_rows.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

namespace
{

// the first column of the first row of a statement on the working
// company and the invoice (empty when none)
QString ufLivroSaida(const char *sql, int empresa, int numero)
{
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QString::fromLatin1(sql));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    // The company's statement has no NUMERO parameter, so 0 means "do not bind"; a caller asking
    // about an invoice must rule out 0 first, as UfParceiro does.
    if (numero)
        q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    // Both states pass through here, so "sp " and "SP" compare as equal later.
    return q.IsEmpty() ? QString() : dbvalue::toString(q.rows().front().front()).trimmed().toUpper();
}

} // namespace

TfrmNFSAIDA_ESCRITURA::TfrmNFSAIDA_ESCRITURA(QWidget *parent) : FormularioLivroFiscal(parent)
{
    DefinicaoLivroFiscal d;
    d.classe = QStringLiteral("TfrmNFSAIDA_ESCRITURA");
    d.mensagens = &MensagensLivroSaida();
    // These are addresses of the same datasets that ReabrirEscrituracao fills, so another invoice
    // needs no new definition.
    d.icms = &DMEscrita->SAIDA_ESCRITA;
    d.federal = &DMEscrita_Saida->FEDERAL;
    d.ipi = &DMEscrita->SAIDA_IPI;
    d.substituicao = &DMEscrita->SAIDA_SUBSTITUICAO;
    d.acumulador = &DMEscrita->SAIDA_ACUMULADOR;
    d.colunasFederal = {{"NOME_IMPOSTO", "Imposto"}, {"CST", "CST"},      {"NOME_CST", "Descrição CST"},
                        {"CFOP", "CFOP"},            {"NOME_CFOP", "Descrição CFOP"}, {"VLR_ITEM", "Valor Item"},
                        {"ALIQUOTA", "Alíquota"},    {"VLR_BC", "Base Cálculo"},      {"VLRTOTAL", "Total"},
                        {"COD_CONTA", "Conta"}};
    d.colunasSubstituicao = {{"CST_ICMS", "CST"},
                             {"CFOP", "CFOP"},
                             {"NOME_CFOP", "Descrição"},
                             {"ALIQUOTA_INTERNA", "Alíquota Interna"},
                             {"IVA", "IVA"},
                             {"VALROPERACAO", "Valor Operação"},
                             {"BASECALCULO", "Base Cálculo ST"},
                             {"SUBSTITUICAO", "ICMS ST"}};
    Montar(std::move(d));
}

int TfrmNFSAIDA_ESCRITURA::AbrirNota()
{
    // the invoice the caller names, of the working company only
    TDMEscrita &e = *DMEscrita;
    // The test for 0 comes first and spares the query; the values follow the order company, then
    // number.
    const bool achou = NumeroNFSaida != 0 && AbrirConsulta(e.SQL_SAIDA, e.SAIDA, {EmpresaAtual, NumeroNFSaida});
    const int numero = achou ? NumeroNFSaida : 0;
    // Done also when the invoice was not found, so that rows of an earlier invoice do not stay in
    // the shared datasets.
    ReabrirEscrituracao(numero);
    return numero;
}

void TfrmNFSAIDA_ESCRITURA::ReabrirEscrituracao(int numero)
{
    TDMEscrita &e = *DMEscrita;
    // One key serves the five queries, so the grids cannot show rows of different invoices.
    const QVariantList chave{EmpresaAtual, numero};
    AbrirConsulta(e.SQL_SAIDA_ACUMULADOR, e.SAIDA_ACUMULADOR, chave);
    AbrirConsulta(e.SQL_SAIDA_ESCRITA, e.SAIDA_ESCRITA, chave);
    AbrirConsulta(e.SQL_SAIDA_IPI, e.SAIDA_IPI, chave);
    AbrirConsulta(e.SQL_SAIDA_SUBSTITUICAO, e.SAIDA_SUBSTITUICAO, chave);
    AbrirConsulta(DMEscrita_Saida->SQL_FEDERAL, DMEscrita_Saida->FEDERAL, chave);
}

void TfrmNFSAIDA_ESCRITURA::ExcluirEscrituracao(int numero)
{
    // the five tables together or none of them
    Connection &c = VIVudorov->CONEXAO;
    // The transaction is opened inside the repeated block, so that each attempt starts a fresh
    // one. An exception from the deletion skips the commit.
    RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        ExcluirEscrituracaoSaida(c, EmpresaAtual, numero);
        ts.commit();
    });
}

QString TfrmNFSAIDA_ESCRITURA::UfParceiro()
{
    if (numero() == 0)
        return QString();
    // The inner joins give no row when the customer has no matching city, and the state is then
    // empty.
    return ufLivroSaida("SELECT C.UF FROM NF_SAIDA S JOIN CLIENTE K ON K.CLIENTE = S.CLIENTE "
                        "JOIN CIDADE C ON C.CIDADE = K.CIDADE WHERE S.EMPRESA = :EMPRESA AND S.NUMERO = :NUMERO",
                        EmpresaAtual, numero());
}

QString TfrmNFSAIDA_ESCRITURA::UfEmpresa()
{
    // The LEFT JOIN keeps the company's row when its city is missing, so COALESCE can fall back on
    // E.UF; the city's state wins when both are filled.
    return ufLivroSaida("SELECT COALESCE(C.UF, E.UF) FROM EMPRESA E LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE "
                        "WHERE E.EMPRESA = :EMPRESA",
                        EmpresaAtual, 0);
}

[[gnu::cold]] void RegistrarEscrituracaoSaida()
{
    FormRegistry::registrar(QStringLiteral("TfrmNFSAIDA_ESCRITURA"), [] { return new TfrmNFSAIDA_ESCRITURA; });
}
