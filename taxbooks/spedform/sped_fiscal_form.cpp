/*
 * Collects the company, period and options of a SPED Fiscal file and drives its generation from
 * the screen. Enter in the year field turns month and year into the two period strings and enables
 * OK; OK then validates the input, runs the book-row check and stops there if anything was
 * pending. Otherwise it reads the due date and stock total in a read-only transaction, opens the
 * file, copies the choices into an ExecucaoSpedFiscal and hands it to GerarSpedFiscal. Progress
 * and cancellation travel back through callbacks in that structure, and errors come back as
 * exceptions that end in a message.
 */
#include "sped_fiscal_form.h"

#include "sped_fiscal_check.h"

#include "taxbooks/sped/sped_fiscal_generation.h"
#include "taxbooks/sped/sped_fiscal_records.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/progress_window.h"
#include "core/utils/date_routines.h"
#include "core/utils/fixed_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Wants two-digit day and month and a four-digit year; anything else, such as an empty text or
// 31/02/2023, gives an invalid QDate, which the callers test with isValid.
QDate lerData(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, bool marcada)
{
    auto *c = ComNome(new QCheckBox(texto, pai), nome);
    c->setChecked(marcada);
    return c;
}

} // namespace

// Builds every control in code, gives it the object name it is known by, lays it out on one grid
// and connects the three buttons. The company and period are not filled here but in FormShow, from
// the working context.
TfrmSPEDFiscal::TfrmSPEDFiscal(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmSPEDFiscal"));
    setCaption(QStringLiteral("SPED FISCAL"));
    setNavigationKeys(true);

    const auto edit = [this](const char *nome, const QString &texto = QString()) {
        auto *e = ComNome(new QLineEdit(this), nome);
        e->setText(texto);
        return e;
    };
    txtEmpresa = edit("txtEmpresa");
    pnl_empresa = ComNome(new QLabel(this), "pnl_empresa");
    pnl_cnpj = ComNome(new QLabel(this), "pnl_cnpj");
    pnl_ie = ComNome(new QLabel(this), "pnl_ie");
    txtMes = edit("txtMes");
    txtMes->setMaxLength(2);
    txtAno = edit("txtAno");
    txtAno->setMaxLength(4);
    txtPasta = edit("txtPasta", QStringLiteral("C:\\SPED\\FISCAL\\ENVIAR"));
    cboFinalidade = ComNome(new QComboBox(this), "cboFinalidade");
    // The run takes only the first character of the chosen text, so each entry must start with its
    // one-digit code: "1 - Remessa do Arquivo Substituto" gives "1". cboAtividade is read in the
    // same way.
    cboFinalidade->addItems({QStringLiteral("0 - Remessa do Arquivo Original"),
                             QStringLiteral("1 - Remessa do Arquivo Substituto")});
    txtResponsavel = edit("txtResponsavel");
    txtArquivo = edit("txtArquivo", QStringLiteral("SPED_FISCAL.TXT"));
    cboAtividade = ComNome(new QComboBox(this), "cboAtividade");
    cboAtividade->addItems({QStringLiteral("0 - Equiparada a Industrial"), QStringLiteral("1 - Outros"), QString()});
    cboAtividade->setCurrentIndex(1);
    cboPerfil = ComNome(new QComboBox(this), "cboPerfil");
    // The entry text itself goes into the run as the profile, so it must stay the bare letter.
    cboPerfil->addItems({QStringLiteral("A"), QStringLiteral("B")});
    cboPerfil->setCurrentIndex(1);
    // the layout version is the one of the period, never typed
    txtVersao = edit("txtVersao");
    txtVersao->setReadOnly(true);
    txtVersao->setFocusPolicy(Qt::NoFocus);
    ChkEntrada = caixa(this, "ChkEntrada", QStringLiteral("Gerar - Entrada"), true);
    ChkSaida = caixa(this, "ChkSaida", QStringLiteral("Gerar - Saída"), true);
    chkECF = caixa(this, "chkECF", QStringLiteral("ECF"), true);
    chkAjustes = caixa(this, "chkAjustes", QStringLiteral("Ajuste Saldos"), true);
    chkFinanceiro = caixa(this, "chkFinanceiro", QStringLiteral("Financeiro"), true);
    chkConsumidor = caixa(this, "chkConsumidor", QStringLiteral("Venda Direta Consumidor"), true);
    chkCombustivel = caixa(this, "chkCombustivel", QStringLiteral("Combustível"), true);
    chkST = caixa(this, "chkST", QStringLiteral("Apuração Substituição Tributária"), false);
    chkIPI = caixa(this, "chkIPI", QStringLiteral("Apuração IPI"), false);
    chkInventario = caixa(this, "chkInventario", QStringLiteral("Gerar Inventário de estoque"), false);
    txtDataInventario = edit("txtDataInventario");
    txtDataInventario->setInputMask(QStringLiteral("99/99/9999;_"));
    txtTotalInventario = edit("txtTotalInventario", QStringLiteral("0,00"));
    cboMotivo = ComNome(new QComboBox(this), "cboMotivo");
    // The first two characters become the reason code of the stock count ("01" to "05"), so the
    // code must stay in front, with its leading zero.
    cboMotivo->addItems({QStringLiteral("01 - No final no período;"),
                         QStringLiteral("02 - Na mudança de forma de tributação da mercadoria (ICMS);"),
                         QStringLiteral("03 - Na solicitação da baixa cadastral, paralisação temporária e outras "
                                        "situações;"),
                         QStringLiteral("04 - Na alteração de regime de pagamento – condição do contribuinte;"),
                         QStringLiteral("05 - Por determinação dos fiscos.")});
    cmdInventario = BotaoForm(this, "cmdInventario", QStringLiteral("Inventário"));
    auto *obrigatoriedade = new QGroupBox(QStringLiteral("Obrigatoriedade"), this);
    auto *go = new QGridLayout(obrigatoriedade);
    // the nine questions of register 1010, each beside its answer
    static const char *const perguntas[9] = {
        "1100 - Exportação averbada",      "1200 - Créditos de ICMS controlados", "1300 - Varejo de combustíveis",
        "1390 - Usina de açúcar/álcool",   "1400 - Valores agregados",            "1500 - Energia elétrica a outra UF",
        "1600 - Vendas com cartão",        "1700 - Documentos fiscais em papel",  "1800 - Transporte aéreo"};
    // Three questions to a row, each taking two columns. For i = 4 the names end in 05, the label
    // goes to row 1, column 2, and its answer to column 3. Each answer starts as "Não", index 1.
    for (int i = 0; i < 9; ++i) {
        cboOpcao[i] = new QComboBox(obrigatoriedade);
        cboOpcao[i]->setObjectName(QStringLiteral("cboOpcao%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        cboOpcao[i]->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
        cboOpcao[i]->setCurrentIndex(1);
        auto *pergunta = new QLabel(QString::fromUtf8(perguntas[i]), obrigatoriedade);
        pergunta->setObjectName(QStringLiteral("lblOpcao%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        pergunta->setBuddy(cboOpcao[i]);
        go->addWidget(pergunta, i / 3, (i % 3) * 2);
        go->addWidget(cboOpcao[i], i / 3, (i % 3) * 2 + 1);
    }
    auto *grupoMemo = new QGroupBox(QStringLiteral("Validação Escrituração Entrada && Saida"), this);
    Memo = ComNome(new QPlainTextEdit(grupoMemo), "Memo");
    Memo->setReadOnly(true);
    (new QVBoxLayout(grupoMemo))->addWidget(Memo);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    SB = ComNome(new QStatusBar(this), "SB");
    SB->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        SBPainel[i] = new QLabel(SB);
        SBPainel[i]->setObjectName(QStringLiteral("SBPainel%1").arg(i));
        // The first panel keeps its own width, and the other three share what is left.
        SB->addWidget(SBPainel[i], i == 0 ? 0 : 1);
    }
    SBPainel[0]->setText(QStringLiteral("F10 - Apuração Saldos"));

    auto *g = new QGridLayout(this);
    int l = 0;
    // Adds one labelled row and moves l to the next one; l is shared with the direct addWidget
    // calls below, which must advance it themselves.
    const auto linha = [&](const QString &rotulo, QWidget *w, QWidget *w2 = nullptr, QWidget *w3 = nullptr) {
        g->addWidget(new QLabel(rotulo, this), l, 0);
        g->addWidget(w, l, 1);
        if (w2)
            g->addWidget(w2, l, 2);
        if (w3)
            g->addWidget(w3, l, 3);
        ++l;
    };
    linha(QStringLiteral("Empresa"), txtEmpresa, pnl_empresa, pnl_cnpj);
    // linha has already moved on, so the company's row is l - 1.
    g->addWidget(pnl_ie, l - 1, 4);
    linha(QStringLiteral("Competência"), txtMes, txtAno);
    linha(QStringLiteral("Pasta"), txtPasta);
    linha(QStringLiteral("Finalidade do Arquivo"), cboFinalidade);
    linha(QStringLiteral("Responsável"), txtResponsavel);
    linha(QStringLiteral("Arquivo"), txtArquivo);
    linha(QStringLiteral("Tipo de Atividade"), cboAtividade);
    linha(QStringLiteral("Perfil"), cboPerfil);
    linha(QStringLiteral("Versão"), txtVersao);
    g->addWidget(ChkEntrada, l, 0);
    g->addWidget(ChkSaida, l, 1);
    g->addWidget(chkECF, l, 2);
    // The increment sits on the last box of each row; moving it to an earlier box would push the
    // rest of the row one line down.
    g->addWidget(chkAjustes, l++, 3);
    g->addWidget(chkFinanceiro, l, 0);
    g->addWidget(chkConsumidor, l, 1);
    g->addWidget(chkCombustivel, l, 2);
    g->addWidget(chkST, l++, 3);
    g->addWidget(chkIPI, l, 0);
    g->addWidget(chkInventario, l++, 1);
    linha(QStringLiteral("Data Inventário"), txtDataInventario, cmdInventario);
    linha(QStringLiteral("Total Inventário"), txtTotalInventario);
    linha(QStringLiteral("Motivo"), cboMotivo);
    g->addWidget(obrigatoriedade, l++, 0, 1, 5);
    g->addWidget(grupoMemo, l++, 0, 1, 5);
    g->addWidget(cmdOK, l, 3);
    g->addWidget(cmdSair, l++, 4);
    g->addWidget(SB, l, 0, 1, 5);
    resize(720, 640);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmSPEDFiscal::GerarArquivoDigital);
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(cmdInventario, &QPushButton::clicked, this, &TfrmSPEDFiscal::cmdInventarioClick);
}

void TfrmSPEDFiscal::painel(int i, const QString &texto)
{
    SBPainel[i]->setText(texto);
    // setText only schedules a paint, which would wait for the event loop while the generation
    // holds this thread; repaint draws the text at once.
    SBPainel[i]->repaint();
}

// Fills in the current company and period, but leaves DataInicial and DataFinal alone: the user
// still has to confirm the year with Enter before a file can be generated.
void TfrmSPEDFiscal::FormShow()
{
    Form::FormShow();
    txtEmpresa->setText(QString::number(EmpresaAtual));
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    // the stock count of the end of the year before the period
    const int ano = AnoCompetencia.toInt();
    // A year of 2024 gives 31/12/2023. A year that is not a number reads as 0, and the year before
    // today's is used instead.
    txtDataInventario->setText(QDate(ano > 0 ? ano - 1 : QDate::currentDate().year() - 1, 12, 31)
                                   .toString(QStringLiteral("dd/MM/yyyy")));
    QDir().mkpath(Deployment::current().mapDriveC(QStringLiteral("c:\\sped\\fiscal\\enviar")));
    txtEmpresa->setFocus();
}

bool TfrmSPEDFiscal::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtEmpresa) {
        // Enter ends here, because txtEmpresaKeyPress places the focus itself: on the next field
        // when the company exists, back on this one when it does not.
        txtEmpresaKeyPress();
        return true;
    }
    if (e->key() == Qt::Key_F1 && focusWidget() == txtEmpresa) {
        const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_EMPRESA"));
        // An empty answer or "0" counts as no choice and keeps the company already typed.
        if (!escolha.isEmpty() && escolha != QLatin1String("0"))
            txtEmpresa->setText(escolha);
        return true;
    }
    if (enter && focusWidget() == txtAno) {
        txtAnoKeyPress();
        // Unlike the company field, the key goes on to the base form after the period has been
        // handled, whether or not the period was accepted.
        return Form::FormKeyDown(e);
    }
    if (e->key() == Qt::Key_F10) {
        AbrirFormulario(QStringLiteral("TfrmApuracao"));
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmSPEDFiscal::txtEmpresaKeyPress()
{
    bool ok = false;
    const int codigo = txtEmpresa->text().trimmed().toInt(&ok);
    // Text that is not a whole number, such as "12a", skips the query and ends in the same message
    // as an unknown code.
    const auto empresa = ok ? CarregarEmpresaSpedFiscal(VIVudorov->CONEXAO, codigo) : std::nullopt;
    if (!empresa) {
        pnl_empresa->clear();
        pnl_cnpj->clear();
        Dialogs::Information(QStringLiteral("Empresa Não Localizada !!!"));
        txtEmpresa->setFocus();
        return;
    }
    pnl_empresa->setText(empresa->razao);
    pnl_cnpj->setText(empresa->cnpj);
    pnl_ie->setText(empresa->ie);
    focusNextChild();
}

// Sets the period of the run. Month 2 of 2024 gives "01/02/2024" and "29/02/2024", and the layout
// version is taken from the first day and shown with three digits, so 12 appears as "012". Bad
// input returns early, leaving the previous period as it was.
void TfrmSPEDFiscal::txtAnoKeyPress()
{
    bool okMes = false, okAno = false;
    const int mes = txtMes->text().trimmed().toInt(&okMes);
    const int ano = txtAno->text().trimmed().toInt(&okAno);
    if (!okMes || !okAno || mes < 1 || mes > 12 || ano < 1) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        return;
    }
    // The padding is required by lerData, which reads these strings back with a fixed dd/MM/yyyy.
    // No century is added: a typed year of 24 becomes "0024" and means the year 24. The last day
    // needs no padding, as a month has at least 28 days.
    const QString mm = QString::number(mes).rightJustified(2, QLatin1Char('0'));
    const QString aaaa = QString::number(ano).rightJustified(4, QLatin1Char('0'));
    DataInicial = QStringLiteral("01/") + mm + QLatin1Char('/') + aaaa;
    DataFinal = QString::number(DiasNoMes(mes, ano)) + QLatin1Char('/') + mm + QLatin1Char('/') + aaaa;
    txtVersao->setText(QString::number(SpedFiscal::VersaoDoPeriodo(QDate(ano, mes, 1))).rightJustified(3, QLatin1Char('0')));
    if (Dialogs::Confirm(QStringLiteral("Deseja processar os saldos agora ?")))
        AbrirFormulario(QStringLiteral("TfrmProcessarImposto"));
    // Enabled whichever way the question about the balances is answered.
    cmdOK->setEnabled(true);
}

void TfrmSPEDFiscal::cmdInventarioClick() { AbrirFormulario(QStringLiteral("TFrmInventario")); }

// Goes through its gates from cheap to costly: period, company, accountant, stock date, book rows,
// folder. Each one tells the user and returns, so the file is opened only once all have passed.
// The book-row check may write and commit before the run stops; the gates ahead of it only read.
void TfrmSPEDFiscal::GerarArquivoDigital()
{
    Connection &c = VIVudorov->CONEXAO;
    // The period comes from the strings set by txtAnoKeyPress, not from txtMes and txtAno. While
    // that method has not yet accepted a period they hold no valid date, and the run stops here.
    const QDate inicio = lerData(DataInicial), fim = lerData(DataFinal);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        return;
    }
    // the company of the whole run is the one typed
    bool ok = false;
    const int codigo = txtEmpresa->text().trimmed().toInt(&ok);
    // Loaded again from the typed code, since the labels only show what the last Enter in the
    // company field found.
    const auto empresa = ok ? CarregarEmpresaSpedFiscal(c, codigo) : std::nullopt;
    if (!empresa) {
        Dialogs::Information(QStringLiteral("Empresa Não Localizada !!!"));
        txtEmpresa->setFocus();
        return;
    }
    if (!empresa->temContador) {
        Dialogs::Warning(QStringLiteral("Atenção: A empresa não tem contador cadastrado !\n"
                                        "O registro 0100 (contabilista) é obrigatório no arquivo.\n"
                                        "Cadastre o contador em Arquivos > 3 - Cadastro - Contador e informe-o "
                                        "no campo \"Contador\" de Arquivos > 1 - Cadastro - Empresa."));
        return;
    }
    const QDate dataInventario = lerData(txtDataInventario->text());
    // Required even with chkInventario unmarked, because the stock total is computed for this date
    // in every run.
    if (!dataInventario.isValid()) {
        Dialogs::Warning(QStringLiteral("Atenção: Data do inventário inválida !"));
        txtDataInventario->setFocus();
        return;
    }

    Memo->clear();
    // Repaints after each line, so the log can be followed while the check runs. The same function
    // later serves as the run's memo.
    const auto memo = [this](const QString &linha) {
        Memo->appendPlainText(linha);
        Memo->repaint();
    };
    int pendentes = 0;
    try {
        // the rows rebuilt by the check are one action: all of them or none
        TransactionScope tx(c);
        pendentes = ValidarEscrituracaoSaida(c, codigo, inicio, fim, memo);
        // The inbound check runs only when the outbound one found nothing. With both kinds
        // pending, one click rebuilds the outbound rows and stops; the inbound ones are looked at
        // on a later click.
        if (pendentes == 0)
            pendentes = ValidarEscrituracaoEntrada(c, codigo, inicio, fim, memo);
        tx.commit();
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    // Stops even when every missing row was rebuilt, because the assessment was made without those
    // rows; it opens the assessment form instead of writing the file.
    if (pendentes != 0) {
        Dialogs::Information(QStringLiteral("Atenção: Será necessário o processamento da apuração novamente !"));
        AbrirFormulario(QStringLiteral("TfrmProcessarImposto"));
        return;
    }

    const QString pasta = Deployment::current().mapTypedPath(txtPasta->text().trimmed());
    if (!QDir().mkpath(pasta)) {
        Dialogs::Warning(QStringLiteral("Atenção: Não foi possível criar a pasta ") + pasta + QStringLiteral(" !"));
        return;
    }
    JanelaProgresso progresso(QStringLiteral("frmProgressoSpedFiscal"), Caption(), QStringLiteral("lblSped"),
                              QStringLiteral("lblSituacao"), this);
    // Declared outside the try because its line total is read after a successful run, when the run
    // structure and the transaction are already gone.
    TSpedFiscal arquivo;
    try {
        // Opened only after the check's own transaction has ended, so the snapshot includes the
        // committed books. It lasts to the end of the try block and covers the due date, the stock
        // total and the whole generation; empresa was loaded before it.
        TransacaoSomenteLeitura leitura(c);
        const VencimentoIcms vencimento = VencimentoIcmsSpedFiscal(c, codigo, fim);
        const Decimal inventario = TotalInventarioSpedFiscal(c, codigo, dataInventario);
        txtTotalInventario->setText(inventario.toString(2, QLatin1Char(',')));
        // The name is derived from the company name, year and month, and replaces whatever the
        // field held.
        txtArquivo->setText(NomeArquivoSpedFiscal(empresa->razao, inicio.year(), inicio.month()));
        painel(1, QStringLiteral("Aguarde..."));
        progresso.lblLinha1->setText(QStringLiteral("Aguarde..."));
        progresso.show();

        // The folder, name, period and company data are set before Abertura opens the file, and
        // the file must be open before GerarSpedFiscal is called.
        arquivo.Pasta = pasta;
        arquivo.Arquivo = txtArquivo->text();
        arquivo.DTInicial = inicio;
        arquivo.DTFinal = fim;
        arquivo.Tipo = QStringLiteral("ECD");
        arquivo.Razao = empresa->razao;
        arquivo.Fantasia = empresa->fantasia;
        arquivo.CNPJ = empresa->cnpj;
        arquivo.UF = empresa->uf;
        arquivo.IE = empresa->ie;
        arquivo.IM = empresa->im;
        arquivo.Cidade = empresa->cidade;
        arquivo.Abertura();

        // Only the two references are given here, and the structure owns neither object; the other
        // members start from their defaults and are filled one by one below.
        ExecucaoSpedFiscal run{c, arquivo};
        run.empresa = codigo;
        run.inicio = inicio;
        run.fim = fim;
        run.ufEmpresa = empresa->uf;
        run.municipioEmpresa = empresa->codigoMunicipio;
        run.perfil = cboPerfil->currentText();
        run.entrada = ChkEntrada->isChecked();
        run.saida = ChkSaida->isChecked();
        run.ecf = chkECF->isChecked();
        run.combustivel = chkCombustivel->isChecked();
        run.st = chkST->isChecked();
        run.ipi = chkIPI->isChecked();
        run.inventario = chkInventario->isChecked();
        run.dataInventario = dataInventario;
        run.motivoInventario = cboMotivo->currentText().left(2);
        run.vencimentoIcms = vencimento.data;
        run.codigoRecolhimentoIcms = vencimento.codigoRecolhimento;
        run.totalInventario = inventario.toDouble();
        run.finalidade = cboFinalidade->currentText().left(1);
        run.atividade = cboAtividade->currentText().left(1);
        run.memo = memo;
        // the window repaints some ten times a second, with the lines
        // written so far
        QElapsedTimer relogio;
        relogio.start();
        int documentos = 0;
        // Counts every call but refreshes the progress window only when 100 ms have passed, so its
        // count may jump, say from 40 to 95. The status panel is repainted on each call. The
        // captures are references to locals of this block, so the callback must not be used after
        // it ends.
        run.situacao = [&](const QString &texto) {
            ++documentos;
            painel(2, texto);
            if (relogio.elapsed() >= 100) {
                relogio.restart();
                progresso.lblLinha2->setText(texto);
                progresso.lblLinha1->setText(QStringLiteral("%1 documento(s)").arg(documentos));
                progresso.Avancar(0, 0);
            }
        };
        // VerificarCancelamento asks this and throws GeracaoSpedCancelada, which unwinds the
        // generation to the first handler below.
        run.cancelado = [&progresso] { return progresso.Cancelado(); };
        GerarSpedFiscal(run, *empresa);
    } catch (const GeracaoSpedCancelada &) {
        // A cancellation is the user's own choice, so it is told in the status panel without an
        // error dialog. By now the read-only transaction has been closed by the unwinding.
        progresso.Terminar();
        painel(1, QStringLiteral("Interrompido: nenhum arquivo foi gravado"));
        return;
    } catch (const DbError &e) {
        progresso.Terminar();
        // Removes the "Aguarde..." set before the run, which would otherwise stay on the panel
        // after the failure.
        painel(1, QString());
        Dialogs::Error(e.message());
        return;
    } catch (const std::exception &e) {
        // a value the layout refuses, a file that cannot be written
        progresso.Terminar();
        painel(1, QString());
        // The exception text is decoded as UTF-8, so messages thrown below must be in that
        // encoding for their accents to show.
        Dialogs::Error(QString::fromUtf8(e.what()));
        return;
    }
    progresso.Terminar();
    // Reached only when GerarSpedFiscal returned normally, as each handler above returns.
    painel(1, QStringLiteral("%1 linha(s)").arg(arquivo.totalArquivo()));
    Dialogs::Information(QStringLiteral("Concluido"));
}

[[gnu::cold]] void RegistrarSpedFiscal()
{
    // Builds no form yet: the registry receives the name and a factory, and each call of the
    // factory makes a new form.
    FormRegistry::registrar(QStringLiteral("TfrmSPEDFiscal"), [] { return new TfrmSPEDFiscal; });
}
