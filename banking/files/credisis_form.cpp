/*
 * Ties the CrediSIS record code to the shared bank-file form: the base form calls the two
 * overrides, which hand its instalments to TCrediSIS::EscreverRemessa and repack what LerRetorno
 * reads. It also registers this form and the movement form under their class names.
 */
#include "credisis_form.h"

#include "banking/files/credisis_movement_form.h"
#include "banking/files/credisis_records.h"
#include "core/access/form_launcher.h"

#include <QDate>
#include <QLineEdit>

TfrmRemessa097::TfrmRemessa097(QWidget *parent)
    : FormularioArquivoBanco(QStringLiteral("frmRemessa097"), QStringLiteral("Remessa CrediSIS"), 97,
                             QStringLiteral("Gerar Remessa (Novo Layout)"), QStringLiteral("c:\\remessa\\credisis.txt"),
                             parent)
{
    txtArquivo->setObjectName(QStringLiteral("txtRemessa"));
    // An alias, not a second field: both pointers name the edit that the base constructor made, so
    // text set through one shows through the other.
    txtRemessa = txtArquivo;
}

void TfrmRemessa097::escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, int sequencia,
                                     const std::vector<ParcelaRemessa> &parcelas)
{
    // the company as the selection read it (the caller sends at least one instalment)
    const TCrediSIS::Empresa empresa{parcelas.front().empresaNome, parcelas.front().empresaCNPJ};
    TCrediSIS::EscreverRemessa(arquivo, boleto, empresa, QDate::currentDate(), sequencia, parcelas);
}

TfrmRemessa097::LeituraRetorno TfrmRemessa097::lerRetorno(const QStringList &linhas)
{
    TCrediSIS::Retorno r = TCrediSIS::LerRetorno(linhas);
    // Only titulos is moved out of r; nossosNumeros is a separate member and can still be read.
    return {r.identificacao, std::move(r.titulos), r.nossosNumeros};
}

[[gnu::cold]] void RegistrarFormulariosCrediSIS()
{
    FormRegistry::registrar(QStringLiteral("TfrmRemessa097"), [] { return new TfrmRemessa097; });
    FormRegistry::registrar(QStringLiteral("TfrmCrediSIS"), [] { return new TfrmCrediSIS; });
}
