/*
 * Ties the Bradesco record layouts to the shared bank form. The base class drives the screen, the
 * listing and the settlement; the two overrides only pass the remittance on to TBradesco's writer
 * and bring its reader's result into the form's own structure.
 */
#include "bradesco_form.h"

#include "banking/files/bradesco_records.h"
#include "core/access/form_launcher.h"

#include <QDate>

TfrmRemessa237::TfrmRemessa237(QWidget *parent)
    : FormularioArquivoBanco(QStringLiteral("TfrmRemessa237"), QStringLiteral("Remessa Bradesco"), 237,
                             QStringLiteral("Gerar Remessa"), QStringLiteral("c:\\retorno\\CB150200.RET"), parent)
{
}

void TfrmRemessa237::escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, int sequencia,
                                     const std::vector<ParcelaRemessa> &parcelas)
{
    // the company as the selection read it (the caller sends at least one instalment)
    TBradesco::EscreverRemessa(arquivo, boleto, parcelas.front().empresaNome, QDate::currentDate(), sequencia,
                               parcelas);
}

TfrmRemessa237::LeituraRetorno TfrmRemessa237::lerRetorno(const QStringList &linhas)
{
    TBradesco::Retorno r = TBradesco::LerRetorno(linhas);
    // The list of titles is moved, since `r` ends here and a return may hold many.
    return {r.identificacao, std::move(r.titulos), r.identificacoes};
}

[[gnu::cold]] void RegistrarRemessaBradesco()
{
    FormRegistry::registrar(QStringLiteral("TfrmRemessa237"), [] { return new TfrmRemessa237; });
}
