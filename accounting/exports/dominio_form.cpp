#include "dominio_form.h"

#include "dominio_export.h"
#include "dominio_invoices.h"
#include "export_form_parts.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

using namespace ExportacaoContador;

namespace {

QCheckBox *caixa(QWidget *pai, const char *nome, const char *texto)
{
    return ComNome(new QCheckBox(QString::fromUtf8(texto), pai), nome);
}

QPlainTextEdit *memo(QWidget *pai, const char *nome)
{
    auto *m = ComNome(new QPlainTextEdit(pai), nome);
    m->setReadOnly(true);
    return m;
}

} // namespace

TfrmDominioSistemas::TfrmDominioSistemas(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmDominioSistemas"));
    setCaption(QStringLiteral("Processamento"));
    setNavigationKeys(true);

    txtCodigoEmpresa = ComNome(new QLineEdit(this), "txtCodigoEmpresa");
    txtInicial = ComNome(new QLineEdit(this), "txtInicial");
    txtFInal = ComNome(new QLineEdit(this), "txtFInal");
    for (QLineEdit *e : {txtInicial, txtFInal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    txtEntrada = ComNome(new QLineEdit(this), "txtEntrada");
    chkCliente = caixa(this, "chkCliente", "Gerar Clientes");
    chkFornecedores = caixa(this, "chkFornecedores", "Gerar Fornecedores");
    chkGrupo = caixa(this, "chkGrupo", "Gerar Grupo Produtos");
    chkProduto = caixa(this, "chkProduto", "Gerar Produtos");
    chkSaida = caixa(this, "chkSaida", "Gerar NF Saida");
    chkEntrada = caixa(this, "chkEntrada", "Gerar NF Entrada");
    chkUnidade = caixa(this, "chkUnidade", "Gerar - Unidades Medida");
    Processo = memo(this, "Processo");
    mEntrada = memo(this, "mEntrada");
    mSaida = memo(this, "mSaida");
    Progresso = ComNome(new QProgressBar(this), "Progresso");
    SB = ComNome(new QStatusBar(this), "SB");
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));

    auto *root = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("EMPRESA"), txtCodigoEmpresa);
    campos->addRow(QStringLiteral("DATA INICIAL"), txtInicial);
    campos->addRow(QStringLiteral("DATA FINAL"), txtFInal);
    campos->addRow(QStringLiteral("NR ENTRADA"), txtEntrada);
    root->addLayout(campos);
    auto *caixas = new QGridLayout;
    int i = 0;
    for (QCheckBox *c : {chkCliente, chkFornecedores, chkGrupo, chkProduto, chkSaida, chkEntrada, chkUnidade}) {
        caixas->addWidget(c, i / 2, i % 2);
        ++i;
    }
    root->addLayout(caixas);
    root->addWidget(new QLabel(QStringLiteral("PROCESSO                         ENTRADAS                                       SAIDAS"),
                               this));
    auto *memos = new QHBoxLayout;
    for (QPlainTextEdit *m : {Processo, mEntrada, mSaida})
        memos->addWidget(m);
    root->addLayout(memos);
    root->addWidget(Progresso);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    root->addLayout(botoes);
    root->addWidget(SB);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmDominioSistemas::FormShow() { txtCodigoEmpresa->setText(QString::number(EmpresaAtual)); }

void TfrmDominioSistemas::progresso(const QString &linha)
{
    Processo->appendPlainText(linha);
    QCoreApplication::processEvents();
}

QStringList TfrmDominioSistemas::cmdOKClick()
{
    const auto periodo = DatasDigitadas(txtInicial, txtFInal);
    if (!periodo)
        return {};
    Dominio::Parametros p;
    p.empresa = EmpresaAtual;
    p.codigo = txtCodigoEmpresa->text();
    p.inicio = txtInicial->text().left(10);
    p.fim = txtFInal->text().left(10);
    p.periodo = *periodo;
    p.textoProduto = Dominio::TextoProduto();

    struct Passo {
        QCheckBox *caixa;
        const char *linha;
        std::optional<Dominio::Arquivo> arquivo; // none: an invoice file
        bool saida = false;
    };
    const Passo passos[] = {
        {chkCliente, "Gerando Clientes", Dominio::Arquivo::Clientes},
        {chkFornecedores, "Gerando Fornecedores", Dominio::Arquivo::Fornecedores},
        {chkGrupo, "Gerando Grupos", Dominio::Arquivo::Grupos},
        {chkProduto, "Gerando Produtos", Dominio::Arquivo::Produtos},
        {chkSaida, "Gerando Saidas", std::nullopt, true},
        {chkEntrada, "Gerando Entrada", std::nullopt, false},
        {chkUnidade, "Gerando Unidade Medida", Dominio::Arquivo::Unidades},
    };
    Processo->clear();
    QStringList arquivos;
    const auto aviso = [](const QString &texto) { Dialogs::Warning(texto); };
    // only the files of the boxes ticked are replaced, each when whole; the
    // folder's other files stay
    const bool ok = ExecutarNaPasta(QStringLiteral("c:\\sped"), [&](Connection &c, const QString &pasta) {
        for (const Passo &s : passos) {
            if (!s.caixa->isChecked())
                continue;
            progresso(QString::fromLatin1(s.linha));
            if (s.arquivo) {
                arquivos << Dominio::Gerar(c, *s.arquivo, p, pasta, aviso);
                continue;
            }
            QPlainTextEdit *memo = s.saida ? mSaida : mEntrada;
            if (!validar(c, s.saida, p)) {
                progresso(QStringLiteral("Cancelado !!!"));
                continue;
            }
            arquivos << Dominio::GerarNotas(c, s.saida, p, pasta, aviso,
                                            [memo](const QString &linha) { memo->appendPlainText(linha); });
        }
    });
    if (!ok) {
        progresso(QStringLiteral("Cancelado !!!"));
        return arquivos;
    }
    progresso(QStringLiteral("Concluido"));
    Mensagem(SB, QStringLiteral("Concluido..."));
    return arquivos;
}

bool TfrmDominioSistemas::validar(Connection &c, bool saida, const Dominio::Parametros &p)
{
    QPlainTextEdit *memo = saida ? mSaida : mEntrada;
    memo->clear();
    const QStringList faltam = Dominio::FaltaEscrituracao(c, saida, p);
    for (const QString &linha : faltam) {
        memo->appendPlainText(linha);
        QCoreApplication::processEvents();
    }
    return faltam.isEmpty();
}
