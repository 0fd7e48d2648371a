/*
 * Builds the slip remittance and return screen on top of the shared bank-file form, adding a
 * layout choice to the remittance tab. Writing and reading are handed to the kit functions, which
 * pick the bank's routine from the setup that cobranca() returns.
 */
#include "kit_bank_form.h"

#include "kit_bank_form_files.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmRemessaBoleto::TfrmRemessaBoleto(QWidget *parent)
    : FormularioArquivoBanco(QStringLiteral("TfrmRemessaBoleto"), QStringLiteral("Remessa/Retorno - Boleto"), 0,
                             QStringLiteral("Gerar Remessa"), QStringLiteral("c:\\retorno\\retorno.ret"), parent)
{
    cbLayout = new QComboBox(TAB_REMESSA);
    cbLayout->setObjectName(QStringLiteral("cbLayout"));
    // The item data, not the text, carries the layout: escreverRemessa casts it back to
    // TLayoutArquivo. The first item added starts selected.
    cbLayout->addItem(QStringLiteral("CNAB 400"), int(laCNAB400));
    cbLayout->addItem(QStringLiteral("CNAB 240"), int(laCNAB240));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Layout"), TAB_REMESSA));
    linha->addWidget(cbLayout);
    linha->addStretch();
    if (auto *l = qobject_cast<QVBoxLayout *>(TAB_REMESSA->layout()))
        l->insertLayout(1, linha);
}

// Bank 1, setup 5 and sequence 12 give "remessa001_5_12.txt".
QString TfrmRemessaBoleto::nomeArquivoRemessa(int sequencia) const
{
    // setups of several banks share the folder
    return QStringLiteral("remessa%1_%2_%3.txt")
        .arg(CodigoBancoKit(cobranca().banco))
        .arg(cobranca().codigo)
        .arg(sequencia);
}

void TfrmRemessaBoleto::escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto,
                                        int sequencia, const std::vector<ParcelaRemessa> &parcelas)
{
    EscreverRemessaKit(arquivo, VIVudorov->CONEXAO, EmpresaAtual, boleto, parcelas,
                       TLayoutArquivo(cbLayout->currentData().toInt()), sequencia, QDateTime::currentDateTime());
}

TfrmRemessaBoleto::LeituraRetorno TfrmRemessaBoleto::lerRetorno(const QStringList &linhas)
{
    // The typed date serves only titles without a valid credit date; text not in dd/MM/yyyy
    // becomes an invalid QDate.
    LeituraRetornoKit r = LerRetornoKit(
        cobranca(), linhas, QDate::fromString(txtDataBaixa->text().trimmed(), QStringLiteral("dd/MM/yyyy")));
    // identificacoes runs parallel to titulos, one trimmed NossoNumero per title, so neither may
    // be reordered alone.
    return {r.identificacao, std::move(r.titulos), r.identificacoes};
}

[[gnu::cold]] void RegistrarRemessaBoletoKit()
{
    FormRegistry::registrar(QStringLiteral("TfrmRemessaBoleto"), [] { return new TfrmRemessaBoleto; });
}
