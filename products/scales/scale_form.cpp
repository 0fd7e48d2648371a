#include "scale_form.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmBalanca::TfrmBalanca(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmBalanca"));
    setCaption(QStringLiteral("Gerar Dados - Balança"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = ComNome(new QLabel(QStringLiteral("Carga para Balança"), this), "lblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto *grupo = new QGroupBox(this);
    auto *g = new QVBoxLayout(grupo);
    rbFilizola = ComNome(new QRadioButton(QStringLiteral("Balança Filizola"), grupo), "rbFilizola");
    rbToledo = ComNome(new QRadioButton(QStringLiteral("Balança Toledo"), grupo), "rbToledo");
    rbFilizola->setChecked(true);
    g->addWidget(rbFilizola);
    g->addWidget(rbToledo);
    raiz->addWidget(grupo);

    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    stbStatus = ComNome(new QLabel(this), "stbStatus");
    stbStatus->setFrameShape(QFrame::StyledPanel);
    stbStatus->setWordWrap(true);
    raiz->addWidget(stbStatus);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmBalanca::cmdOKClick()
{
    const LayoutBalanca layout = rbToledo->isChecked() ? LayoutBalanca::Toledo : LayoutBalanca::Filizola;
    const QString caminho = QDir::toNativeSeparators(ArquivoBalanca(layout));
    stbStatus->setText(caminho);
    ResultadoBalanca r;
    try {
        r = GerarArquivoBalanca(VIVudorov->CONEXAO, EmpresaAtual, layout);
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        stbStatus->clear();
        Dialogs::Error(e.motivo());
        return;
    }
    if (!r.recusados.isEmpty())
        Dialogs::Warning(QStringLiteral("Produtos não gravados no arquivo (código ou preço maior que o campo da "
                                        "balança):\n")
                         + r.recusados.join(QLatin1Char('\n')));
    Dialogs::Information(QStringLiteral("Concluido"));
    QString status = QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com sucesso ");
    if (!r.recusados.isEmpty())
        status += QStringLiteral("- %1 produto(s) não gravado(s)").arg(r.recusados.size());
    stbStatus->setText(status);
}

[[gnu::cold]] void RegistrarBalancaProduto()
{
    FormRegistry::registrar(QStringLiteral("TfrmBalanca"), [] { return new TfrmBalanca; });
}
