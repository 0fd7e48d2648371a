// The document menu of the title form: each entry prints the title on show
// with its instalments and ends in the preview.
#include "receivable_documents.h"

#include "receivables/title_form.h"

#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

namespace
{

using Escritor = void (*)(TextReport &, const DocumentoReceber &);

void imprimir(Connection &c, int receber, Escritor escritor)
{
    DocumentoReceber d;
    if (receber <= 0 || !LerDocumentoReceber(c, EmpresaAtual, receber, d))
        return;
    d.empresaFantasia = EmpresaFantasia;
    d.empresaEndereco = EmpresaEndereco;
    d.empresaFone = EmpresaFone;
    d.empresaFax = EmpresaFax;
    d.empresaCNPJ = EmpresaCNPJ;
    d.empresaInscricao = EmpresaInscricao;
    d.hoje = QDate::currentDate();
    TextReport r;
    try {
        escritor(r, d);
        r.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

} // namespace

void TLCT_RECEBER::EmitirDuplicata() { imprimir(conexao(), receberAtual(), &::EmitirDuplicata); }
void TLCT_RECEBER::DuplicataComercialII() { imprimir(conexao(), receberAtual(), &::DuplicataComercialII); }
void TLCT_RECEBER::Carnet() { imprimir(conexao(), receberAtual(), &::Carnet); }
void TLCT_RECEBER::NotaPromissoria() { imprimir(conexao(), receberAtual(), &::NotaPromissoria); }
void TLCT_RECEBER::NotaPromissaoA4() { imprimir(conexao(), receberAtual(), &::NotaPromissaoA4); }
void TLCT_RECEBER::NPContinuo() { imprimir(conexao(), receberAtual(), &::NPContinuo); }
void TLCT_RECEBER::CartaDestino() { imprimir(conexao(), receberAtual(), &::CartaDestino); }
void TLCT_RECEBER::CartaRemetente() { imprimir(conexao(), receberAtual(), &::CartaRemetente); }
