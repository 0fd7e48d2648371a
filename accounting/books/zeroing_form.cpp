#include "zeroing_form.h"

#include "book_data.h"
#include "result_zeroing.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/standard_report.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

Connection &conexao()
{
    if (!VIVudorov)
        throw std::logic_error("zeramento sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

QDate dataDe(const QLineEdit *e) { return StandardReport::converterData(e->text()); }

} // namespace

TfrmZeramento::TfrmZeramento(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmZeramento"));
    setCaption(QStringLiteral("Zeramento"));
    setNavigationKeys(true);
    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    txtDTInicio = edit("txtDTInicio");
    txtDTFinal = edit("txtDTFinal");
    txtContaEncarramento = edit("txtContaEncarramento");
    txtHistorico = edit("txtHistorico");
    txtHistorico->setText(QStringLiteral("TRANSFERÊNCIA PARA ENCERRAMENTO"));
    txtDataEncerramento = edit("txtDataEncerramento");
    for (QLineEdit *d : {txtDTInicio, txtDTFinal, txtDataEncerramento})
        d->setInputMask(QStringLiteral("99/99/9999;_"));
    pnl_plano = new QLabel(this);
    pnl_plano->setObjectName(QStringLiteral("pnl_plano"));
    pnl_plano->setFrameShape(QFrame::Panel);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->showMessage(QStringLiteral("F10 - Cancelar lançamentos de encerramento."));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data Inicial"), txtDTInicio);
    campos->addRow(QStringLiteral("Data Final"), txtDTFinal);
    auto *conta = new QHBoxLayout;
    conta->addWidget(txtContaEncarramento);
    conta->addWidget(pnl_plano, 1);
    campos->addRow(QStringLiteral("Conta Para Encerramento"), conta);
    campos->addRow(QStringLiteral("Histórico"), txtHistorico);
    campos->addRow(QStringLiteral("Data do Encerramento"), txtDataEncerramento);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(sb);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmZeramento::FormShow()
{
    txtDTInicio->setText(DataInicial);
    txtDTFinal->setText(DataFinal);
    txtDataEncerramento->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    Form::FormShow();
}

int TfrmZeramento::contaEncerramento(bool avisar)
{
    bool ok = false;
    const int codigo = txtContaEncarramento->text().trimmed().toInt(&ok);
    const auto conta = ok ? LivrosContabeis::ContaDoPlano(conexao(), EmpresaAtual, codigo) : std::nullopt;
    pnl_plano->setText(conta ? conta->descricao : QString());
    if (!conta && avisar) {
        Dialogs::Warning(AvisoContaEncerramento);
        txtContaEncarramento->setFocus();
    }
    return conta ? codigo : 0;
}

void TfrmZeramento::cmdOKClick()
{
    const int conta = contaEncerramento(true);
    if (!conta)
        return;
    const QDate de = dataDe(txtDTInicio), ate = dataDe(txtDTFinal), encerramento = dataDe(txtDataEncerramento);
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Operação ?")))
        return;
    if (!PermissaoAlterar())
        return;
    Zeramento::ZerarContasResultado(conexao(), EmpresaAtual, de, ate, encerramento, conta, txtHistorico->text(),
                                    [this](const QString &s) { sb->showMessage(s); });
    Dialogs::Information(QStringLiteral("Concluído !!!"));
}

void TfrmZeramento::CancelarZeramento()
{
    const int conta = contaEncerramento(true);
    if (!conta)
        return;
    const QDate de = dataDe(txtDTInicio), ate = dataDe(txtDTFinal);
    const int n = Zeramento::ContarEncerramentos(conexao(), EmpresaAtual, de, ate, conta);
    if (n == 0) {
        Dialogs::Information(QStringLiteral("Nenhum lançamento de encerramento da conta no período !!!"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Serão excluídos %1 lançamento(s) de encerramento da conta %2 de %3 a %4.\n"
                                         "Confirma a Operação ?")
                              .arg(n)
                              .arg(conta)
                              .arg(txtDTInicio->text(), txtDTFinal->text())))
        return;
    if (!PermissaoAlterar())
        return;
    const int removidos = Zeramento::CancelarZeramento(conexao(), EmpresaAtual, de, ate, conta);
    Dialogs::Information(QStringLiteral("Concluido !!! %1 lançamento(s) excluído(s).").arg(removidos));
}

bool TfrmZeramento::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F10) {
        CancelarZeramento();
        return true;
    }
    if (txtContaEncarramento->hasFocus()) {
        if (e->key() == Qt::Key_F1) {
            const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
            if (!escolha.isEmpty())
                txtContaEncarramento->setText(escolha);
            return true;
        }
        if (enter)
            contaEncerramento(false);
    }
    if (enter && txtDTFinal->hasFocus())
        txtDataEncerramento->setText(txtDTFinal->text());
    return Form::FormKeyDown(e);
}
