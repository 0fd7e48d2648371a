/*
 * Drives the dialog that turns a printer's movement file into an import. Enter in the printer
 * field loads its register row into maquina_; Enter in the year fixes mes_ and ano_, names the
 * file and switches cmdOK on. cmdOKClick then checks the printer and its rate codes, reads the
 * file into a MovimentoECF and hands it with the parameters to ImportarMovimentoECF. While that
 * runs, a callback for each day moves the progress window and may throw to cancel. cmdOK is
 * switched off at the start of a confirmed run, so a new run needs Enter in the year again.
 */
#include "ecf_import_form.h"

#include "ecf_import.h"
#include "fiscal_printer.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/ui/progress_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }
QLocale br() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// "Cancelar" of the progress window, between two days
class ImportacaoCancelada : public std::runtime_error
{
public:
    // Thrown by the day callback and caught by type in cmdOKClick, which tells the user with a
    // text of its own; this message is not shown there.
    ImportacaoCancelada() : std::runtime_error("importação cancelada") {}
};

// Makes a sunken label used as a read-only display box. A largura of 0 sets no minimum width and
// leaves the size to the layout.
QLabel *painel(QWidget *pai, const char *nome, int largura = 0)
{
    auto *l = ComNome(new QLabel(pai), nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (largura)
        l->setMinimumWidth(largura);
    return l;
}

} // namespace

TfrmImportar_bematech::TfrmImportar_bematech(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmImportar_bematech"));
    setCaption(U("Importação "));
    setKeyPreview(true);

    txtCaixa = ComNome(new QLineEdit(this), "txtCaixa");
    txtCaixa->setMaxLength(9);
    pnlMaquina = painel(this, "pnlMaquina", 260);
    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtMes->setMaxLength(2);
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);
    // Only a starting value: Enter in the year replaces it with the name built for that month.
    txtArquivo = ComNome(new QLineEdit(QStringLiteral("C:\\SINTEGRA.TXT"), this), "txtArquivo");
    cmdECF = BotaoForm(this, "cmdECF", QStringLiteral("..."));
    // Without focus the button stays out of the tab chain, and a click on it leaves the focus in
    // the field being typed.
    cmdECF->setFocusPolicy(Qt::NoFocus);
    pnl_gt_inicial = painel(this, "pnl_gt_inicial", 120);
    pnl_dataFechamento = painel(this, "pnl_dataFechamento", 100);
    txtTransacao = ComNome(new QLineEdit(this), "txtTransacao");
    // The transaction comes from the printer's register row, so it can be neither typed nor
    // reached by Tab.
    txtTransacao->setReadOnly(true);
    txtTransacao->setFocusPolicy(Qt::NoFocus);
    pnlTransacao = painel(this, "pnlTransacao", 260);
    chkEAN13 = ComNome(new QCheckBox(U("Importar pelo código Barras"), this), "chkEAN13");
    chkEAN13->setChecked(true);

    auto *form = new QFormLayout;
    auto *maquina = new QHBoxLayout;
    maquina->addWidget(txtCaixa);
    maquina->addWidget(cmdECF);
    maquina->addWidget(pnlMaquina, 1);
    form->addRow(U("Máquina"), maquina);
    auto *mesAno = new QHBoxLayout;
    mesAno->addWidget(txtMes);
    mesAno->addWidget(txtAno);
    mesAno->addStretch(1);
    form->addRow(QStringLiteral("Mes/Ano"), mesAno);
    form->addRow(QStringLiteral("Arquivo"), txtArquivo);
    auto *fechamento = new QHBoxLayout;
    fechamento->addWidget(new QLabel(QStringLiteral("GT Inicial"), this));
    fechamento->addWidget(pnl_gt_inicial);
    fechamento->addWidget(new QLabel(U("Último Fechamento"), this));
    fechamento->addWidget(pnl_dataFechamento);
    fechamento->addStretch(1);
    form->addRow(fechamento);
    auto *transacao = new QHBoxLayout;
    transacao->addWidget(txtTransacao);
    transacao->addWidget(pnlTransacao, 1);
    form->addRow(U("Transação"), transacao);
    form->addRow(chkEAN13);

    gbResumo = ComNome(new QGroupBox(U("Resumo Lançamentos"), this), "gbResumo");
    auto *resumo = new QFormLayout(gbResumo);
    lblProdutos = painel(gbResumo, "lblProdutos", 100);
    lblReducao = painel(gbResumo, "lblReducao", 100);
    lblFiscal = painel(gbResumo, "lblFiscal", 100);
    lblContabil = painel(gbResumo, "lblContabil", 100);
    lblTotal = painel(gbResumo, "lblTotal", 100);
    resumo->addRow(QStringLiteral("Produtos importados"), lblProdutos);
    resumo->addRow(U("Redução Z"), lblReducao);
    resumo->addRow(U("Escrituração Fiscal"), lblFiscal);
    resumo->addRow(U("Escrituração Contábil"), lblContabil);
    resumo->addRow(U("Lançamentos realizados"), lblTotal);

    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&Ok"), false);
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { cmdFinalizarClick(); });
    connect(cmdECF, &QPushButton::clicked, this, [this] { cmdECFClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdFinalizar);

    SB = ComNome(new QStatusBar(this), "SB");
    SB->setSizeGripEnabled(false);
    SBPainel1 = ComNome(new QLabel(SB), "SBPainel1");
    SBPainel2 = ComNome(new QLabel(SB), "SBPainel2");
    SBPainel3 = ComNome(new QLabel(SB), "SBPainel3");
    SB->addWidget(SBPainel1, 1);
    SB->addWidget(SBPainel2, 2);
    SB->addWidget(SBPainel3, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(gbResumo);
    v->addLayout(botoes);
    v->addWidget(SB);
    mostrarResumo(0, 0, 0, 0);
    // Each call places its second widget right after its first, so the pairs have to be chained in
    // this order to give printer, month, year, file, check box.
    setTabOrder(txtCaixa, txtMes);
    setTabOrder(txtMes, txtAno);
    setTabOrder(txtAno, txtArquivo);
    setTabOrder(txtArquivo, chkEAN13);
}

void TfrmImportar_bematech::FormShow()
{
    Form::FormShow();
    // The working period is only proposed here. mes_ and ano_ stay as they were until Enter in the
    // year runs txtAnoKeyPress.
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    txtCaixa->setFocus();
}

void TfrmImportar_bematech::status(QLabel *p, const QString &texto)
{
    // setText alone only schedules a paint; repaint draws at once, so the text shows even while
    // the import keeps the event loop busy.
    p->setText(texto);
    p->repaint();
}

void TfrmImportar_bematech::mostrarResumo(int produtos, int reducoes, int fiscais, int contabeis)
{
    // Counts are written with Brazilian grouping, so 12345 shows as 12.345.
    const auto n = [](int v) { return br().toString(v); };
    lblProdutos->setText(n(produtos));
    lblReducao->setText(n(reducoes));
    lblFiscal->setText(n(fiscais));
    lblContabil->setText(n(contabeis));
    // The same sum as ResumoImportacaoECF::total(); the products created from the period's list
    // are in neither.
    lblTotal->setText(n(produtos + reducoes + fiscais + contabeis));
}

bool TfrmImportar_bematech::FormKeyDown(QKeyEvent *e)
{
    // Enter first runs the action of the field in focus and then, for month and year, falls
    // through to the move to the next field. Down moves without running any action, so it neither
    // loads a printer nor fixes the month.
    const bool e1 = TeclaEnter(e);
    if (e1 && focusWidget() == txtMes)
        txtMesKeyPress();
    else if (e1 && focusWidget() == txtAno)
        txtAnoKeyPress();
    else if (e1 && focusWidget() == txtCaixa) {
        txtCaixaKeyPress();
        return true; // the focus moves only when the printer was found
    }
    if (e1 || e->key() == Qt::Key_Down) {
        // On the two buttons the key is reported as not handled instead of moving the focus on.
        if (focusWidget() == cmdOK || focusWidget() == cmdFinalizar)
            return false;
        SelectNext(true);
        return true;
    }
    if (e->key() == Qt::Key_Up) {
        SelectNext(false);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmImportar_bematech::txtMesKeyPress()
{
    // Pads to two digits, so "3" becomes "03". An empty field becomes "00", which txtAnoKeyPress
    // then refuses as below 1.
    txtMes->setText(txtMes->text().trimmed().rightJustified(2, QLatin1Char('0')));
}

void TfrmImportar_bematech::txtAnoKeyPress()
{
    bool okMes = false, okAno = false;
    // Both fields are parsed again because the month may have been changed or left without Enter.
    // Nothing is stored unless both are numbers and in range, so a refusal keeps the earlier mes_,
    // ano_ and file name.
    const int mes = txtMes->text().trimmed().toInt(&okMes);
    const int ano = txtAno->text().trimmed().toInt(&okAno);
    if (!okMes || !okAno || mes < 1 || mes > 12 || ano < 1900 || ano > 9999) {
        Dialogs::Warning(U("Informe o mês e o ano da importação !!!"));
        txtMes->setFocus();
        return;
    }
    txtMes->setText(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    // Overwrites whatever path was in the field; a different path has to be typed after Enter in
    // the year.
    txtArquivo->setText(QStringLiteral("c:\\") + NomeArquivoMovimentoECF(ano, mes));
    // the working period of the program follows the month imported
    const QDate inicio(ano, mes, 1);
    DataInicial = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    // The last day is found by going to the first of the next month and one day back: 02/2024
    // gives 01/03/2024 and then 29/02/2024, and December passes through January of the next year.
    DataFinal = inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    // cmdOKClick imports these stored values, not the text of the two fields, so they stay in step
    // with the file name set above.
    mes_ = mes;
    ano_ = ano;
    cmdOK->setEnabled(true);
}

void TfrmImportar_bematech::txtCaixaKeyPress()
{
    bool ok = false;
    const int numero = txtCaixa->text().trimmed().toInt(&ok);
    // The earlier printer is dropped before the search, so a failed lookup leaves 0 and empty
    // panels, and cmdOKClick refuses to run on a printer no longer shown.
    maquina_ = 0;
    pnlMaquina->clear();
    pnl_gt_inicial->clear();
    pnl_dataFechamento->clear();
    txtTransacao->clear();
    pnlTransacao->clear();
    if (ok && numero > 0) {
        ::Query q(&VIVudorov->CONEXAO);
        // The left join keeps a printer whose transaction is empty or not registered; only the
        // transaction's name is then blank.
        q.setSQL(QStringLiteral("SELECT E.DESCRICAO, E.GT, E.DATAZ, E.TRANSACAO, T.DESCRICAO AS NOME_TRANSACAO "
                                "FROM ECF E LEFT JOIN TRANSACAO T ON T.EMPRESA = E.EMPRESA AND T.TRANSACAO = "
                                "E.TRANSACAO WHERE E.EMPRESA = :EMPRESA AND E.ECF = :ECF"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("ECF"), numero);
        q.Open();
        if (!q.IsEmpty()) {
            maquina_ = numero;
            // The conversion to double serves the display only, with two decimals: 1234567.8 shows
            // as 1.234.567,80.
            pnl_gt_inicial->setText(br().toString(dbvalue::toDecimal(q.value(QStringLiteral("GT"))).toDouble(), 'f', 2));
            pnlMaquina->setText(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed());
            const QDate dataz = dbvalue::toDate(q.value(QStringLiteral("DATAZ")));
            pnl_dataFechamento->setText(dataz.isValid() ? dataz.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            txtTransacao->setText(dbvalue::toString(q.value(QStringLiteral("TRANSACAO"))));
            pnlTransacao->setText(dbvalue::toString(q.value(QStringLiteral("NOME_TRANSACAO"))).trimmed());
            // Moves the focus here because FormKeyDown returns right after this method for the
            // printer field; when nothing is found the focus stays on it.
            SelectNext(true);
            return;
        }
    }
    Dialogs::Information(U("Máquina não localizada !!!"));
    txtCaixa->setFocus();
}

// Opens the printers' register by its registered name. The panels are not reloaded afterwards;
// Enter in the printer field reads the row again.
void TfrmImportar_bematech::cmdECFClick() { AbrirFormulario(QStringLiteral("TCADECF")); }

void TfrmImportar_bematech::cmdFinalizarClick() { Close(); }

void TfrmImportar_bematech::cmdOKClick()
{
    // The method is public and can be called without a click, so it checks the button's state
    // itself.
    if (!cmdOK->isEnabled())
        return;
    if (Dialogs::Question(Dialogs::Kind::Confirmation, U("Confirma a operação ?"), Dialogs::Yes | Dialogs::No) ==
        Dialogs::No)
        return;
    // Every return below leaves the button off, whether the run ends, is refused or is cancelled.
    // Enter in the year is what turns it on again.
    cmdOK->setEnabled(false);
    // the import and the removal of the earlier one take the printer on show
    bool ok = false;
    // The number in the field must still be the one loaded: with printer 3 loaded and 4 typed
    // without Enter, the run is refused. ok is tested last because toInt sets it in the comparison
    // before it.
    if (maquina_ <= 0 || txtCaixa->text().trimmed().toInt(&ok) != maquina_ || !ok) {
        Dialogs::Information(U("Máquina não localizada !!!"));
        txtCaixa->setFocus();
        return;
    }
    Connection &c = VIVudorov->CONEXAO;
    // Checked before the file is opened, so a printer without its rate codes is refused without
    // reading anything.
    if (const QStringList faltam = ValidarAliquotaECF(c, EmpresaAtual, maquina_); !faltam.isEmpty()) {
        for (const QString &m : faltam)
            Dialogs::Warning(m);
        return;
    }
    MovimentoECF movimento;
    try {
        const QString caminho = Deployment::current().mapTypedPath(txtArquivo->text().trimmed());
        // The reader is given the identity held in the register for this printer along with the
        // path. The movement is complete in memory before the import starts, so an invalid file
        // ends here with its own reason.
        movimento = ImpressoraFiscalArquivo(IdentidadeDoCadastro(c, EmpresaAtual, maquina_), caminho).movimento();
    } catch (const MovimentoInvalido &e) {
        Dialogs::Warning(e.motivo());
        return;
    }

    ParametrosImportacaoECF p;
    p.empresa = EmpresaAtual;
    p.ecf = maquina_;
    p.ano = ano_;
    p.mes = mes_;
    p.codigoBarras = chkEAN13->isChecked();
    p.usuario = UsuarioAtual;
    p.terminal = NomeTerminal;
    // the month runs behind a progress window; "Cancelar" stops it before
    // the next day and the month's transaction is rolled back whole
    JanelaProgresso progresso(QStringLiteral("frmProgressoImportacao"), Caption(), QStringLiteral("lblDia"),
                              QStringLiteral("lblSituacao"), this);
    progresso.lblLinha1->setText(QStringLiteral("Aguarde Processamento de dados..."));
    progresso.show();
    // The length of the month is the progress scale, so day 15 of a 30-day month stands at 15 of
    // 30, even if days without a reduction are passed over.
    const int dias = QDate(ano_, mes_, 1).daysInMonth();
    // Runs inside ImportarMovimentoECF, so the exception leaves through the import and makes it
    // roll back. The references captured here are valid because the import is called while
    // progresso is still alive.
    p.aoProcessarDia = [this, &progresso, dias](const QDate &dia) {
        if (progresso.Cancelado())
            throw ImportacaoCancelada();
        const QString texto = QStringLiteral("Importando dia : ") + dia.toString(QStringLiteral("dd/MM/yyyy"));
        progresso.lblLinha2->setText(texto);
        progresso.Avancar(dia.day(), dias);
        status(SBPainel1, texto);
    };
    // Clears the figures of an earlier run, so a refused or cancelled one does not leave them on
    // show.
    mostrarResumo(0, 0, 0, 0);
    ResumoImportacaoECF r;
    try {
        r = ImportarMovimentoECF(c, p, movimento);
    } catch (const ImportacaoECFRecusada &e) {
        // The progress window is ended before any dialog opens, here and in the other ways out.
        progresso.Terminar();
        for (const QString &m : e.mensagens())
            Dialogs::Warning(m);
        return;
    } catch (const ImportacaoCancelada &) {
        progresso.Terminar();
        status(SBPainel2, U("Interrompido: nada foi gravado"));
        return;
    } catch (...) {
        progresso.Terminar();
        // nothing was written; the reason is told as every database error is
        Dialogs::Warning(TTrataErro::Traduzir(std::current_exception()).texto);
        return;
    }
    progresso.Terminar();
    mostrarResumo(r.produtos, r.reducoes, r.fiscais, r.contabeis);
    status(SBPainel2, U("Concluído !!!"));
    Dialogs::Information(U("Concluído !!!"));
    // The warnings come after a finished import and do not undo it; they are joined into one
    // dialog with a blank line between them.
    if (!r.avisos.isEmpty())
        Dialogs::Information(r.avisos.join(QStringLiteral("\r\r")));
    txtMes->setFocus();
    if (Dialogs::Question(Dialogs::Kind::Confirmation, U("Deseja Processar o proximo mes ?"),
                          Dialogs::Yes | Dialogs::No) == Dialogs::Yes) {
        // Only the fields move on, 12/2024 to 01/2025 and 03/2024 to 04/2024. The file name, mes_
        // and ano_ still belong to the month just done until Enter in the year.
        const int mes = txtMes->text().toInt();
        if (mes >= 12) {
            txtMes->setText(QStringLiteral("01"));
            txtAno->setText(QString::number(txtAno->text().toInt() + 1));
        } else {
            txtMes->setText(QStringLiteral("%1").arg(mes + 1, 2, 10, QLatin1Char('0')));
        }
        return;
    }
    Close();
}

// The name is the key by which the form is opened; the factory makes a new form for each request.
[[gnu::cold]] void RegistrarImportacaoECF()
{
    FormRegistry::registrar(QStringLiteral("TfrmImportar_bematech"), [] { return new TfrmImportar_bematech; });
}
