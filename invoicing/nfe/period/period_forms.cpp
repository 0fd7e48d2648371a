#include "period_forms.h"

#include "nfe_period.h"

#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/events/nfe_events.h"
#include "invoicing/nfe/off_screen.h"
#include "invoicing/nfe/transmission.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "edocs/component/nfe_util.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

Connection &conexao() { return VIVudorov->CONEXAO; }

QLineEdit *campo(QWidget *pai, const char *nome, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
}

QPlainTextEdit *texto(QWidget *pai, const char *nome)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    return m;
}

QLabel *painel(QStatusBar *sb, const char *nome, int largura)
{
    auto *l = new QLabel(sb);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(largura);
    return l;
}

std::unique_ptr<NFeUtil> componente(QWidget *pai, int ambiente)
{
    AjustesNFeUtil a = TfrmSPEDNFe::AjustesAtuais(pai);
    a.ambiente = ambiente;
    return std::make_unique<NFeUtil>(a);
}

QDate dataDigitada(const QLineEdit *e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

// NSUs are compared as the zero-padded 15-digit texts they are
QString nsu15(const QString &n) { return n.trimmed().rightJustified(15, QLatin1Char('0')).right(15); }

} // namespace

// ---------------------------------------------------------------- export

TfrmExportarNFe::TfrmExportarNFe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmExportarNFe"));
    setCaption(QStringLiteral("Exportação - NFe Saída / NFe Entrada Emissão Própria"));
    setKeyPreview(true);
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    txtDTInicial = campo(this, "txtDTInicial");
    txtDTFinal = campo(this, "txtDTFinal");
    for (QLineEdit *e : {txtDTInicial, txtDTFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    txtPasta = campo(this, "txtPasta");
    f->addRow(QStringLiteral("Data Inicial"), txtDTInicial);
    f->addRow(QStringLiteral("Data Final"), txtDTFinal);
    f->addRow(QStringLiteral("Pasta"), txtPasta);
    raiz->addLayout(f);
    lblMensagem = new QLabel(QStringLiteral("*Somente Notas Fiscais Autorizadas"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    raiz->addWidget(lblMensagem);
    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    pnlArquivo = painel(sb, "pnlArquivo", 360);
    pnlNota = painel(sb, "pnlNota", 0);
    sb->addWidget(pnlArquivo);
    sb->addWidget(pnlNota, 1);
    raiz->addWidget(sb);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(560, 240);
}

TfrmExportarNFe::~TfrmExportarNFe() = default;

void TfrmExportarNFe::FormShow()
{
    Form::FormShow();
    txtPasta->setText(QDir::toNativeSeparators(PastaExportacaoNFe()));
    QDir().mkpath(PastaExportacaoNFe());
    txtDTInicial->setFocus();
}

void TfrmExportarNFe::cmdOKClick()
{
    const QDate inicio = dataDigitada(txtDTInicial), fim = dataDigitada(txtDTFinal);
    if (!inicio.isValid()) {
        Dialogs::Information(QStringLiteral("Data inicial inválida !"));
        txtDTInicial->setFocus();
        return;
    }
    if (!fim.isValid() || fim < inicio) {
        Dialogs::Information(QStringLiteral("Data final inválida !"));
        txtDTFinal->setFocus();
        return;
    }
    const QString pasta = PastaExportacaoPermitida(txtPasta->text());
    if (pasta.isEmpty()) {
        Dialogs::Information(QStringLiteral("A pasta de exportação deve ser %1 ou uma pasta dentro dela !")
                                 .arg(QDir::toNativeSeparators(PastaExportacaoNFe())));
        txtPasta->setFocus();
        return;
    }
    if (!util_)
        util_ = componente(this, CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual).ambiente);
    const ResultadoExportacaoNFe r =
        ExportarNFePeriodo(conexao(), *util_, EmpresaAtual, inicio, fim, pasta, [this](const QString &caminho) {
            pnlArquivo->setText(QStringLiteral("exportando :") + QDir::toNativeSeparators(caminho));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (!r.erro.isEmpty()) {
        Dialogs::Error(r.erro);
        return;
    }
    if (!r.falhas.isEmpty())
        Dialogs::Error(r.falhas.join(QLatin1Char('\r')));
    pnlNota->setText(QStringLiteral("%1 arquivo(s)").arg(r.arquivos.size()));
    Dialogs::Information(QStringLiteral("Concluído !"));
}

// ---------------------------------------------------------------- pending

TfrmNFePendente::TfrmNFePendente(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmNFePendente"));
    setCaption(QStringLiteral("NFe Pendente"));
    auto *raiz = new QVBoxLayout(this);
    dbNFe = new QTableWidget(0, 8, this);
    dbNFe->setObjectName(QStringLiteral("dbNFe"));
    dbNFe->setHorizontalHeaderLabels({QStringLiteral("Lançamento"), QStringLiteral("Nota Fiscal"), QStringLiteral("Chave Acesso"),
                                      QStringLiteral("Emissão"), QStringLiteral("Pedido"), QStringLiteral("Cliente"),
                                      QStringLiteral("Razão Social"), QStringLiteral("Total Produtos")});
    dbNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbNFe->verticalHeader()->setVisible(false);
    raiz->addWidget(dbNFe);
    connect(dbNFe, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { dbNFeDblClick(linha); });
    resize(1000, 500);
}

void TfrmNFePendente::FormShow()
{
    Form::FormShow();
    const QList<NFePendente> lista = ListarNFePendentes(conexao(), EmpresaAtual);
    dbNFe->setRowCount(int(lista.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < lista.size(); ++i) {
        const NFePendente &p = lista[i];
        const QStringList valores{QString::number(p.numero), QString::number(p.nf), p.chave,
                                  p.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                  p.pedido ? QString::number(p.pedido) : QString(), QString::number(p.cliente), p.razao,
                                  br.toString(p.totalProduto, 'f', 2)};
        for (int c = 0; c < valores.size(); ++c)
            dbNFe->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
}

void TfrmNFePendente::dbNFeDblClick(int linha)
{
    if (linha < 0 || linha >= dbNFe->rowCount() || !dbNFe->item(linha, 0))
        return;
    NumeroNFSaida = dbNFe->item(linha, 0)->text().toInt();
    AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
}

// ---------------------------------------------------------------- DF-e

TfrmConsultaNFeDest::TfrmConsultaNFeDest(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConsultaNFeDest"));
    setCaption(QStringLiteral("Consulta NFe Destinada"));
    setKeyPreview(true);
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edUltNSURecebido = campo(this, "edUltNSURecebido");
    edUltNSURecebido->setToolTip(QStringLiteral("Informar o número do Último NSU recebido, zero significa que a consulta será "
                                                "inciada a partir da 1ª NF-e disponível"));
    btEnviaEvento = BotaoForm(this, "btEnviaEvento", QStringLiteral("&Consultar DF-e"));
    btSair = BotaoForm(this, "btSair", QStringLiteral("&Sair"));
    topo->addWidget(new QLabel(QStringLiteral("Último NSU recebido:"), this));
    topo->addWidget(edUltNSURecebido);
    topo->addWidget(btEnviaEvento);
    topo->addStretch(1);
    topo->addWidget(btSair);
    raiz->addLayout(topo);
    rtfDadosMsg = texto(this, "rtfDadosMsg");
    edResultado = campo(this, "edResultado", true);
    rtfRetWS = texto(this, "rtfRetWS");
    mmListaDFe = texto(this, "mmListaDFe");
    edMaxNSU = campo(this, "edMaxNSU", true);
    edQtdeDoctos = campo(this, "edQtdeDoctos", true);
    sg = new QTableWidget(0, 3, this);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setHorizontalHeaderLabels({QStringLiteral("NSU"), QStringLiteral("SchemaXML"), QStringLiteral("XML")});
    sg->setColumnWidth(0, 128);
    sg->setColumnWidth(1, 158);
    sg->setColumnWidth(2, 834);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->verticalHeader()->setVisible(false);
    raiz->addWidget(grupo(QStringLiteral("XML do pedido enviado ao Web Service (parâmetro msgDados)"), rtfDadosMsg));
    raiz->addWidget(gResultado_ = grupo(QStringLiteral("Resposta do Web Service (parâmetro msgResultado)"), edResultado));
    raiz->addWidget(grupo(QStringLiteral("XML da Resposta do Web Service  (parâmetro msgRetWS)"), rtfRetWS));
    raiz->addWidget(grupo(QStringLiteral("Lista de DF-e em TXT"), mmListaDFe));
    auto *numeros = new QHBoxLayout;
    numeros->addWidget(gMax_ = grupo(QStringLiteral("MaxNSU"), edMaxNSU));
    numeros->addWidget(gQtde_ = grupo(QStringLiteral("Qtde Doctos"), edQtdeDoctos));
    raiz->addLayout(numeros);
    raiz->addWidget(gGrade_ = grupo(QStringLiteral("Lista de DF-e em Grid (clique na linha para ver o detalhe do XML)"), sg), 1);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    pnlStatus = painel(SB, "pnlStatus", 0);
    SB->addWidget(pnlStatus, 1);
    raiz->addWidget(SB);
    for (QGroupBox *g : grupos_)
        g->setVisible(false);
    connect(btEnviaEvento, &QPushButton::clicked, this, [this] { btEnviaEventoClick(); });
    connect(btSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(sg, &QTableWidget::cellClicked, this, [this](int linha, int) { sgSelectCell(linha); });
    resize(1180, 720);
}

TfrmConsultaNFeDest::~TfrmConsultaNFeDest() = default;

QGroupBox *TfrmConsultaNFeDest::grupo(const QString &titulo, QWidget *conteudo)
{
    auto *g = new QGroupBox(titulo, this);
    auto *l = new QVBoxLayout(g);
    l->addWidget(conteudo);
    grupos_ << g;
    return g;
}

void TfrmConsultaNFeDest::FormShow()
{
    Form::FormShow();
    const int ambiente = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual).ambiente;
    edUltNSURecebido->setText(UltimoNSUDFe(conexao(), EmpresaAtual, ambiente));
}

void TfrmConsultaNFeDest::btEnviaEventoClick()
{
    // the company's own environment, its CNPJ and its state
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    const EmpresaEventoNFe empresa = LerEmpresaEventoNFe(conexao(), EmpresaAtual);
    const QString cUF = CodigoIbgeUF(empresa.uf);
    if (cUF.isEmpty()) {
        Dialogs::Warning(QStringLiteral("A UF da empresa (%1) não consta da tabela de estados: corrija o cadastro da "
                                        "empresa !!!")
                             .arg(empresa.uf));
        return;
    }
    if (!util_)
        util_ = componente(this, p.ambiente);
    edResultado->clear();
    rtfDadosMsg->clear();
    rtfRetWS->clear();
    mmListaDFe->clear();
    sg->setRowCount(0);
    QString ultimo = edUltNSURecebido->text().trimmed().isEmpty() ? QStringLiteral("0") : edUltNSURecebido->text().trimmed();
    QString maior, pedidoFinal, respostaFinal, mensagemFinal;
    QList<DocumentoDFe> recebidos;
    int quantidade = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Chamada {
        QString lista, pedido, resposta, mensagem, ultimo, maior;
        int codigo = 0, quantidade = 0;
    };
    NFeUtil &u = *util_;
    for (;;) {
        const QString desde = ultimo;
        const Chamada r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... consultando os documentos destinados."), [&] {
            Chamada s;
            s.lista = u.distNSU(QStringLiteral("AN"), p.ambiente, p.certificado, QStringLiteral("4.00"), s.pedido, s.resposta,
                                s.codigo, s.mensagem, empresa.cnpj, cUF, desde, s.ultimo, s.maior, s.quantidade);
            return s;
        });
        pedidoFinal = r.pedido;
        respostaFinal = r.resposta;
        mensagemFinal = r.mensagem;
        if (r.codigo > 1000) {
            QApplication::restoreOverrideCursor();
            Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + r.mensagem);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        }
        if (r.codigo == 656) {
            QApplication::restoreOverrideCursor();
            const bool aguardar = Dialogs::Confirm(QStringLiteral("Ocorreu consumo indevido, necessário aguardar 3 minutos, "
                                                                  "deseja aguardar 3 minutos ou não? ...\r\r")
                                                   + r.mensagem);
            const bool esperou =
                aguardar && AguardarComCancelar(this, QStringLiteral("Aguardando a liberação da consulta de DF-e..."), 180000);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (esperou)
                continue;
            QApplication::restoreOverrideCursor();
            Dialogs::Error(QStringLiteral("Interrompendo consulta de DF-e...\r\r") + r.mensagem);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        }
        if (r.codigo != 137 && r.codigo != 138)
            break; // a rejection: its message stays shown
        const QList<DocumentoDFe> documentos = LerListaDFe(r.lista);
        GravarLoteDFe(conexao(), EmpresaAtual, p.ambiente, documentos, r.ultimo, r.maior);
        recebidos += documentos;
        quantidade = r.quantidade;
        if (!r.lista.isEmpty())
            mmListaDFe->appendPlainText(r.lista);
        maior = r.maior;
        // an answer that does not move the NSU on ends the run
        if (r.ultimo.isEmpty() || nsu15(r.ultimo) <= nsu15(desde)) {
            if (!r.ultimo.isEmpty())
                ultimo = r.ultimo;
            break;
        }
        ultimo = r.ultimo;
        if (!(nsu15(ultimo) < nsu15(maior)))
            break;
    }
    QApplication::restoreOverrideCursor();
    int codigo = 0;
    QString mensagem;
    const QString pedidoIndentado = u.IdentaXML(pedidoFinal, codigo, mensagem);
    rtfDadosMsg->setPlainText(codigo == nfecodigo::Indentado ? pedidoIndentado : pedidoFinal);
    const QString respostaIndentada = u.IdentaXML(respostaFinal, codigo, mensagem);
    rtfRetWS->setPlainText(codigo == nfecodigo::Indentado ? respostaIndentada : respostaFinal);
    edUltNSURecebido->setText(ultimo);
    edResultado->setText(mensagemFinal);
    for (QGroupBox *g : grupos_)
        g->setVisible(false);
    gResultado_->setVisible(true);
    if (recebidos.isEmpty())
        return;
    gMax_->setVisible(true);
    gQtde_->setVisible(true);
    gGrade_->setVisible(true);
    edMaxNSU->setText(maior);
    edQtdeDoctos->setText(QString::number(quantidade));
    for (const DocumentoDFe &d : recebidos) {
        if (d.esquema != QLatin1String("procNFe_v4.00.xsd"))
            continue; // summaries and events are kept, not listed
        const int linha = sg->rowCount();
        sg->insertRow(linha);
        sg->setItem(linha, 0, new QTableWidgetItem(d.nsu));
        sg->setItem(linha, 1, new QTableWidgetItem(d.esquema));
        sg->setItem(linha, 2, new QTableWidgetItem(d.xml));
        const int i = int(d.xml.indexOf(QLatin1String("dhEmi>")));
        const QDate emissao = i < 0 ? QDate() : QDate::fromString(d.xml.mid(i + 6, 10), QStringLiteral("yyyy-MM-dd"));
        const int n = int(d.xml.indexOf(QLatin1String("<xNome>")));
        const QString nome = n < 0 ? QString() : d.xml.mid(n + 7, d.xml.indexOf(QLatin1Char('<'), n + 7) - n - 7);
        pnlStatus->setText(emissao.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-') + nome);
    }
}

void TfrmConsultaNFeDest::sgSelectCell(int linha)
{
    if (linha < 0 || linha >= sg->rowCount() || !sg->item(linha, 2))
        return;
    const QString documento = sg->item(linha, 2)->text();
    int codigo = 0;
    QString mensagem;
    if (!util_)
        util_ = componente(this, CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual).ambiente);
    const QString indentado = util_->IdentaXML(documento, codigo, mensagem);
    TformMostraXML viewer(this, codigo == nfecodigo::NaoIndentado || indentado.isEmpty() ? documento : indentado,
                          sg->item(linha, 1)->text());
    viewer.ShowModal();
}

TformMostraXML::TformMostraXML(QWidget *owner, const QString &documento, const QString &esquema)
    : Form(owner), documento_(documento), esquema_(esquema)
{
    setObjectName(QStringLiteral("formMostraXML"));
    setCaption(QStringLiteral("Detalhe do XML"));
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("XML identado para melhor visualização"), this);
    auto *l = new QVBoxLayout(g);
    rtfXML = new QPlainTextEdit(g);
    rtfXML->setObjectName(QStringLiteral("rtfXML"));
    rtfXML->setReadOnly(true);
    rtfXML->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtfXML->setPlainText(documento);
    l->addWidget(rtfXML);
    raiz->addWidget(g, 1);
    btFechar = BotaoForm(this, "btFechar", QStringLiteral("&Fechar"));
    raiz->addWidget(btFechar, 0, Qt::AlignRight);
    connect(btFechar, &QPushButton::clicked, this, [this] { Close(); });
    resize(900, 640);
}

[[gnu::cold]] void RegistrarFormulariosPeriodoNFe()
{
    FormRegistry::registrar(QStringLiteral("TfrmExportarNFe"), [] { return new TfrmExportarNFe; });
    FormRegistry::registrar(QStringLiteral("TfrmNFePendente"), [] { return new TfrmNFePendente; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaNFeDest"), [] { return new TfrmConsultaNFeDest; });
}
