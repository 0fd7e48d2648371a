/*
 * Binds the shared fiscal book form to an inbound invoice: the data module is built on the chosen
 * connection, its five datasets go to the base through Montar, and the base then calls back here
 * to open, delete and reload rows. NumeroNFEntrada must be set before AbrirNota runs, because that
 * is how the invoice is chosen.
 */
#include "inbound_book_form.h"

#include "purchases/inbound/inbound_book_rows.h"
#include "purchases/inbound/inbound_data_module.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

namespace
{
Connection &conexaoLivroEntrada(Connection *c) { return c ? *c : VIVudorov->CONEXAO; }
} // namespace

TfrmNFENTRADA_ESCRITURA::TfrmNFENTRADA_ESCRITURA(Connection *conexao, QWidget *parent)
    : FormularioLivroFiscal(parent), conn_(conexaoLivroEntrada(conexao)),
      dm_(std::make_unique<TDMEscrita_Entrada>(conn_))
{
    // The dataset pointers lead into dm_, so the definition can be filled only once the
    // initialiser list has built the module, and they hold only while dm_ lives.
    DefinicaoLivroFiscal d;
    d.classe = QStringLiteral("TfrmNFENTRADA_ESCRITURA");
    d.mensagens = &MensagensLivroEntrada();
    d.icms = &dm_->ICMS;
    d.federal = &dm_->FEDERAL;
    d.ipi = &dm_->IPI;
    d.substituicao = &dm_->SUBSTITUICAO;
    d.acumulador = &dm_->ACUMULADOR;
    d.colunasFederal = {{"IMPOSTO", "Imposto"},         {"NOME_IMPOSTO", "Descrição"}, {"CST", "CST"},
                        {"NOME_CST", "Descrição CST"},  {"CFOP", "CFOP"},              {"NOME_CFOP", "Descrição CFOP"},
                        {"VLR_ITEM", "Valor Item"},     {"VLR_BC", "Base Cálculo"},    {"ALIQUOTA", "Alíquota"},
                        {"VLRTOTAL", "Total"}};
    d.colunasSubstituicao = {{"CST_ICMS", "CST"},
                             {"CFOP", "CFOP"},
                             {"DESCRICAO", "Descrição"},
                             {"ALIQUOTA_SUBSTITUICAO", "Alíquota ST"},
                             {"VLROPERACAO", "Valor Operação"},
                             {"BASECALCULO", "Base Cálculo"},
                             {"SUBSTITUICAO", "Substituição"}};
    Montar(std::move(d));
}

// Defaulted here, not in the header, because unique_ptr needs the complete TDMEscrita_Entrada to
// delete it.
TfrmNFENTRADA_ESCRITURA::~TfrmNFENTRADA_ESCRITURA() = default;

int TfrmNFENTRADA_ESCRITURA::AbrirNota()
{
    // the invoice the caller names, of the working company only
    return dm_->Abrir(NumeroNFEntrada) ? NumeroNFEntrada : 0;
}

void TfrmNFENTRADA_ESCRITURA::ExcluirEscrituracao(int numero)
{
    // the three tables in one transaction of its own
    ExcluirEscrituracaoEntrada(conn_, EmpresaAtual, numero);
}

void TfrmNFENTRADA_ESCRITURA::ReabrirEscrituracao(int numero) { dm_->AbrirEscrituracao(numero); }

QString TfrmNFENTRADA_ESCRITURA::UfParceiro() { return dm_->UfFornecedor(); }

QString TfrmNFENTRADA_ESCRITURA::UfEmpresa() { return dm_->UfEmpresa(); }

[[gnu::cold]] void RegistrarEscrituracaoEntrada()
{
    // The factory passes no connection, so a form opened by its name works on the main module's
    // one.
    FormRegistry::registrar(QStringLiteral("TfrmNFENTRADA_ESCRITURA"), [] { return new TfrmNFENTRADA_ESCRITURA; });
}
