#include "color_form.h"

#include "color_settings.h"

#include "core/kernel/working_context.h"
#include "core/ui/colors.h"
#include "core/ui/dialogs.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor cor(const QString &texto) { return StringToColor(texto, QColor()); }

void fundo(QWidget *w, const QColor &c)
{
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void texto(QWidget *w, const QColor &c)
{
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QPushButton *botao(QWidget *pai, const char *nome)
{
    auto *b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    return b;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &t)
{
    auto *l = new QLabel(t, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(180);
    return l;
}

QLineEdit *campo(QWidget *pai, const char *nome, const QString &t)
{
    auto *e = new QLineEdit(t, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

} // namespace

TCores::EscolhaCor TCores::EscolherCor = &TCores::DialogoCor;

std::optional<QColor> TCores::DialogoCor(QWidget *pai, const QColor &atual, const QString &titulo)
{
    const QColor c = QColorDialog::getColor(atual.isValid() ? atual : QColor(Qt::white), pai, titulo);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

TCores::TCores(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Cores"));
    setCaption(QStringLiteral("Configurações"));
    setNavigationKeys(true);

    auto *raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Cores do Sistema"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitulo->setFont(f);
    raiz->addWidget(lblTitulo);

    auto *grade = new QGridLayout;
    lblTela = rotulo(this, "lblTela", QStringLiteral("Cor da tela"));
    lblTexto = rotulo(this, "lblTexto", QStringLiteral("Cor do Texto"));
    txtEdicao = campo(this, "txtEdicao", QStringLiteral("Cor da Edição"));
    txtFoco = campo(this, "txtFoco", QStringLiteral("Campo com o foco"));
    lblDBTexto = rotulo(this, "lblDBTexto", QStringLiteral("Edição Texto"));
    lblBotaoGerenciador = rotulo(this, "lblBotaoGerenciador", QStringLiteral("Botão do gerenciador"));
    lblLabelGerenciador = rotulo(this, "lblLabelGerenciador", QStringLiteral("Texto do gerenciador"));
    cmdTela = botao(this, "cmdTela");
    cmdTexto = botao(this, "cmdTexto");
    cmdEdicao = botao(this, "cmdEdicao");
    cmdFoco = botao(this, "cmdFoco");
    cmdDBTexto = botao(this, "cmdDBTexto");
    cmdBotaoGerenciador = botao(this, "cmdBotaoGerenciador");
    cmdLabelGerenciador = botao(this, "cmdLabelGerenciador");
    const std::pair<QWidget *, QPushButton *> linhas[] = {
        {lblTela, cmdTela},       {lblTexto, cmdTexto},
        {txtEdicao, cmdEdicao},   {txtFoco, cmdFoco},
        {lblDBTexto, cmdDBTexto}, {lblBotaoGerenciador, cmdBotaoGerenciador},
        {lblLabelGerenciador, cmdLabelGerenciador},
    };
    int linha = 0;
    for (const auto &[w, b] : linhas) {
        grade->addWidget(w, linha, 0);
        grade->addWidget(b, linha, 1);
        ++linha;
    }
    raiz->addLayout(grade);

    auto *grid = new QGroupBox(QStringLiteral("Configuração do Grid"), this);
    grid->setObjectName(QStringLiteral("gbGrid"));
    auto *gg = new QGridLayout(grid);
    lblLink = rotulo(grid, "lblLink", QStringLiteral("Campo calculado"));
    lblLeitura = rotulo(grid, "lblLeitura", QStringLiteral("Campo de Leitura"));
    cmdLink = botao(grid, "cmdLink");
    cmdLeitura = botao(grid, "cmdLeitura");
    gg->addWidget(lblLink, 0, 0);
    gg->addWidget(cmdLink, 0, 1);
    gg->addWidget(lblLeitura, 1, 0);
    gg->addWidget(cmdLeitura, 1, 1);
    raiz->addWidget(grid);
    raiz->addStretch();

    connect(cmdTela, &QPushButton::clicked, this, [this] {
        escolher(CorTela, lblTela->text(), [this](const QColor &c) {
            fundo(lblTela, c);
            fundo(this, c);
        });
    });
    connect(cmdTexto, &QPushButton::clicked, this,
            [this] { escolher(CorTexto, lblTexto->text(), [this](const QColor &c) { texto(lblTexto, c); }); });
    connect(cmdEdicao, &QPushButton::clicked, this,
            [this] { escolher(CorEdicao, txtEdicao->text(), [this](const QColor &c) { fundo(txtEdicao, c); }); });
    connect(cmdFoco, &QPushButton::clicked, this,
            [this] { escolher(CorFoco, txtFoco->text(), [this](const QColor &c) { fundo(txtFoco, c); }); });
    connect(cmdDBTexto, &QPushButton::clicked, this,
            [this] { escolher(CorDBTexto, lblDBTexto->text(), [this](const QColor &c) { texto(lblDBTexto, c); }); });
    connect(cmdBotaoGerenciador, &QPushButton::clicked, this, [this] {
        escolher(CorBotaoGerenciador, lblBotaoGerenciador->text(), [this](const QColor &c) { texto(lblBotaoGerenciador, c); });
    });
    connect(cmdLabelGerenciador, &QPushButton::clicked, this, [this] {
        escolher(CorLabelGerenciador, lblLabelGerenciador->text(), [this](const QColor &c) { texto(lblLabelGerenciador, c); });
    });
    connect(cmdLink, &QPushButton::clicked, this,
            [this] { escolher(CorLink, lblLink->text(), [this](const QColor &c) { texto(lblLink, c); }); });
    connect(cmdLeitura, &QPushButton::clicked, this,
            [this] { escolher(CorLeitura, lblLeitura->text(), [this](const QColor &c) { texto(lblLeitura, c); }); });
    resize(330, 380);
}

void TCores::escolher(QString &global, const QString &titulo, const std::function<void(const QColor &)> &previa)
{
    if (!EscolherCor)
        return;
    const std::optional<QColor> c = EscolherCor(this, cor(global), titulo);
    if (!c || !c->isValid())
        return; // cancelled: nothing changes
    global = ColorToString(*c);
    previa(*c);
}

void TCores::mostrarPrevias()
{
    fundo(lblTela, cor(CorTela));
    texto(lblTexto, cor(CorTexto));
    fundo(txtFoco, cor(CorFoco));
    fundo(txtEdicao, cor(CorEdicao));
    texto(lblDBTexto, cor(CorDBTexto));
    texto(lblLink, cor(CorLink));
    texto(lblLeitura, cor(CorLeitura));
}

void TCores::FormShow()
{
    LerCoresUsuario();
    mostrarPrevias();
    Form::FormShow();
}

void TCores::FormClose(CloseAction &action)
{
    // the colours of this session stay in use even when the file fails
    if (!GravarCoresUsuario())
        Dialogs::Error(QStringLiteral("Não foi possível gravar as cores no arquivo \"%1\" !!!").arg(ArquivoCoresUsuario()));
    Form::FormClose(action);
}
