/*
 * Builds the report window in code and ties it to the queries, printing and mailing of
 * certificate_report.h. Two paths stay apart: printing reads the period afresh for all partners
 * and leaves the grid alone, while Enter in the final date loads one partner's rows into linhas_
 * and shows them. Mailing reads no certificates itself; it works on linhas_ from the last
 * filtering and on emailParceiro_ from the last partner lookup, so filtering comes first. An
 * invalid date leaves these methods as an exception before any query runs.
 */
#include "certificate_report_form.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/edit_mask.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Looked up at each call instead of being stored, so the main data module has to exist when a
// query runs, not when the form is built.
Connection &conexao() { return VIVudorov->CONEXAO; }

} // namespace

TRelCertificado::TRelCertificado(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TRelCertificado"));
    setCaption(QStringLiteral("RELATÓRIO"));
    // Lets FormKeyDown see the keys ahead of the focused box; the partner lookup and the filter
    // have no button and depend on it.
    setKeyPreview(true);
    auto *l = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Certificado"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitulo->setFont(f);
    l->addWidget(lblTitulo);

    auto *g = new QGridLayout;
    // The mask keeps the slashes in the text, as the dd/MM/yyyy pattern of DataDigitada needs.
    const QString mascara = EditMask(QStringLiteral("!00/00/0000;1;_")).qtInputMask();
    auto edit = [&](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    txtDTInicial = edit("txtDTInicial");
    txtDTInicial->setInputMask(mascara);
    txtDTFinal = edit("txtDTFinal");
    txtDTFinal->setInputMask(mascara);
    txtParceiro = edit("txtParceiro");
    // At most nine digits, which fit an int, so toInt cannot overflow later. The box may still be
    // empty, and then reads as 0.
    txtParceiro->setValidator(new QIntValidator(0, 999999999, txtParceiro));
    txtParceiro->setToolTip(QStringLiteral("Pressione [F1]"));
    lblParceiro = new QLabel(this);
    lblParceiro->setObjectName(QStringLiteral("lblParceiro"));
    g->addWidget(new QLabel(QStringLiteral("Parceiro"), this), 0, 0);
    g->addWidget(txtParceiro, 0, 1);
    g->addWidget(lblParceiro, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 1, 0);
    g->addWidget(txtDTInicial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), this), 1, 2);
    g->addWidget(txtDTFinal, 1, 3);
    l->addLayout(g);

    // The 14 columns, these headings and the value list in Filtrar go together by position; a
    // column added to one must be added to all three. The first "e-mail" is the customer's, the
    // last one the partner's.
    dbgCertificados = new QTableWidget(0, 14, this);
    dbgCertificados->setObjectName(QStringLiteral("dbgCertificados"));
    dbgCertificados->setHorizontalHeaderLabels(
        {QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Cliente"), QStringLiteral("Tipo Certificado"),
         QStringLiteral("Razão Social"), QStringLiteral("Fone"), QStringLiteral("e-mail"), QStringLiteral("Contato"),
         QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Tipo"), QStringLiteral("Protocolo"),
         QStringLiteral("Perceiro"), QStringLiteral("e-mail")});
    // The mailing reads linhas_ and not the cells, so a text edited in the grid would have no
    // effect on it.
    dbgCertificados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCertificados->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(dbgCertificados, 1);

    auto *botoes = new QHBoxLayout;
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    cmdEnviarCleinte = BotaoForm(this, "cmdEnviarCleinte", QStringLiteral("Enviar email Cliente"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdEnviarCleinte);
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    l->addLayout(botoes);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    l->addWidget(StatusBar);

    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdEnviarCleinte, &QPushButton::clicked, this, [this] { EnviarCertificado(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(980, 560);
}

QDate TRelCertificado::data(const QLineEdit *e) const { return DataDigitada(e->text()); }

void TRelCertificado::Imprimir()
{
    // Both dates are converted before the waiting window appears, so a conversion error has no
    // window to take down.
    const QDate inicio = data(txtDTInicial), fim = data(txtDTFinal);
    if (Processando) {
        Processando->lblStatus->setText(QStringLiteral("AGUARDE... PROCESSANDO !"));
        Processando->Mostrar();
    }
    std::vector<LinhaCertificado> todas;
    try {
        // The partner argument is left out on purpose: a partner typed in the box does not narrow
        // the printed list.
        todas = LerCertificados(conexao(), EmpresaAtual, inicio, fim);
    } catch (...) {
        if (Processando)
            Processando->hide();
        throw;
    }
    // Hidden before the report is made, so that it does not stay up during the preview.
    if (Processando)
        Processando->hide();
    TextReport rel;
    ImprimirCertificados(rel, todas, EmpresaFantasia, txtDTInicial->text(), txtDTFinal->text(),
                         QDateTime::currentDateTime());
}

bool TRelCertificado::ConsultarParceiro()
{
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT RAZAO, EMAIL FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    q.setParam(QStringLiteral("CLIENTE"), txtParceiro->text().trimmed().toInt());
    q.Open();
    // Name, code and e-mail are cleared together, so no notice is copied to the partner looked up
    // before. An empty box gets here as well, unless a customer 0 exists.
    if (q.IsEmpty()) {
        lblParceiro->clear();
        parceiro_ = 0;
        emailParceiro_.clear();
        return false;
    }
    parceiro_ = txtParceiro->text().trimmed().toInt();
    lblParceiro->setText(dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed());
    emailParceiro_ = dbvalue::toString(q.value(QStringLiteral("EMAIL"))).trimmed();
    return true;
}

// Converts the dates first: if one is invalid, the rows, the grid and the partner stay as they
// were.
void TRelCertificado::Filtrar()
{
    const QDate inicio = data(txtDTInicial), fim = data(txtDTFinal);
    // the grid is always the partner named in the box, looked up now
    ConsultarParceiro();
    // The partner is always passed, so an empty box asks for partner 0 and not for all partners. A
    // code that names no customer finds no rows because of the join on the partner, and the grid
    // is emptied.
    linhas_ = LerCertificados(conexao(), EmpresaAtual, inicio, fim, txtParceiro->text().trimmed().toInt());
    // The row count is set before filling because setItem needs the cell to exist; a smaller count
    // also drops the surplus rows of the previous filtering.
    dbgCertificados->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const LinhaCertificado &c = linhas_[size_t(i)];
        const QStringList v{c.nomeCidade,
                            c.uf,
                            QString::number(c.cliente),
                            c.tipoCertificado,
                            c.razao,
                            c.fone,
                            c.email,
                            c.contato,
                            c.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                            c.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                            c.tipo,
                            c.protocolo,
                            QString::number(c.parceiro),
                            c.parceiroEmail};
        // The table takes ownership of each item and deletes the one it replaces, so filling the
        // grid again needs no clean-up.
        for (int j = 0; j < v.size(); ++j)
            dbgCertificados->setItem(i, j, new QTableWidgetItem(v[j]));
    }
}

// The account is checked before the company is read or anything is sent, and an incomplete one
// gives an empty list. An empty list also comes back when no row has an e-mail, in that case
// without a message.
QStringList TRelCertificado::EnviarCertificado()
{
    const ContaAvisoCertificado conta = ContaAvisoCertificadoDaInstalacao();
    if (conta.host.isEmpty() || conta.usuario.isEmpty()) {
        Dialogs::Information(QStringLiteral("A conta de email dos avisos de certificado não está configurada "
                                            "(CERTIFICADO_AVISO em INSTALACAO.CFG) !"));
        return {};
    }
    return EnviarAvisosCertificado(linhas_, emailParceiro_, ContatoDaEmpresa(conexao(), EmpresaAtual), conta,
                                   [this](const QString &s) {
                                       // Sending keeps the GUI thread busy, so pending events are
                                       // handled after each message; otherwise the status bar
                                       // would not repaint until the whole run was over.
                                       StatusBar->showMessage(s);
                                       if (QCoreApplication::instance())
                                           QCoreApplication::processEvents();
                                   });
}

// True means the key is used up here; the rest goes to the base form.
bool TRelCertificado::FormKeyDown(QKeyEvent *e)
{
    const int k = e->key();
    if (k == Qt::Key_F1 && focusWidget() == txtParceiro) {
        // An empty answer leaves the typed code alone. A chosen one is only written into the box:
        // name and e-mail follow with Enter or with the next filtering.
        const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
        if (!escolha.isEmpty())
            txtParceiro->setText(escolha);
        return true;
    }
    // The work runs before the focus moves. If Filtrar throws on an invalid date, SelectNext is
    // not reached and the user stays in the box; an unknown partner does not hold the focus.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (focusWidget() == txtParceiro)
            ConsultarParceiro();
        else if (focusWidget() == txtDTFinal)
            Filtrar();
        SelectNext(true);
        return true;
    }
    // The arrows walk through the boxes, except in the grid, which needs them to move between its
    // rows.
    if ((k == Qt::Key_Down || k == Qt::Key_Up) && focusWidget() != dbgCertificados) {
        SelectNext(k == Qt::Key_Down);
        return true;
    }
    if (k == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}
