/*
 * Runs the import screen: the user picks a movement account, names a statement file, sees its
 * entries and, with the box ticked, posts them into the cash book. F1 or Enter in the account
 * field leads to CarregarConta, and only an account it accepts sets conta_ and enables the process
 * button. ProcessarMovimento then parses the file, compares it with the agency and number kept
 * from that account, fills the grid and posts under a progress window. The account lookup and the
 * file reader tell the user about a refusal themselves, so a caller just stops.
 */
#include "statement_import_form.h"

#include "statement_import.h"

#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/access/form_launcher.h"
#include "core/ui/progress_window.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// the grid's tints, as the colour numbers of the settings write them (BGR)
QColor corBGR(int valor)
{
    // Red sits in the low byte and blue in the third. For 13822463 the bytes give red 255, green
    // 233 and blue 210.
    return QColor(valor & 0xff, (valor >> 8) & 0xff, (valor >> 16) & 0xff);
}
const QColor kCreme = corBGR(13822463);
const QColor kCredito = corBGR(10223515);
const QColor kDebito = corBGR(10333177);

// Cuts the text at the comma and groups the whole part by thousands: 1234567.8 is first
// "1234567,80" and comes out as "1.234.567,80".
QString valorMascarado(const Decimal &v)
{
    // "###,###,##0.00" in pt-BR
    const QString texto = v.toString(2, QLatin1Char(','));
    const int virgula = texto.indexOf(QLatin1Char(','));
    QString inteiro = texto.left(virgula);
    const bool negativo = inteiro.startsWith(QLatin1Char('-'));
    // The sign comes off before grouping, or it would count as a digit: -123456 would turn into
    // -.123.456.
    if (negativo)
        inteiro.remove(0, 1);
    // Points go in from the right, so an insertion does not shift a position still to be visited.
    // With 1234567 they land at 4 and then at 1.
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + texto.mid(virgula);
}
} // namespace

// Text that is no number is refused like an unknown code, without asking the database. A caller
// needs to test only existe, since each refusal answers an empty account after the message.
ContaMovimento ContaDoCampoExtrato(QLineEdit *campo, QLabel *nome)
{
    nome->clear();
    bool ok = false;
    const int codigo = campo->text().trimmed().toInt(&ok);
    ContaMovimento conta = ok ? LerContaMovimento(VIVudorov->CONEXAO, EmpresaAtual, codigo) : ContaMovimento{};
    if (!conta.existe) {
        Dialogs::Warning(ExtratoCNAB240::AvisoContaNaoEncontrada);
        campo->setFocus();
        return {};
    }
    nome->setText(conta.descricao);
    if (conta.planoContas == 0) {
        Dialogs::Warning(ExtratoCNAB240::AvisoContaSemPlano);
        campo->setFocus();
        // The account was found, yet an empty one is answered so the caller stops just as for an
        // unknown code.
        return {};
    }
    return conta;
}

bool LerArquivoDoCampoExtrato(QLineEdit *campo, QString &caminho, QByteArray &conteudo)
{
    const QString nome = campo->text().trimmed();
    caminho = Deployment::current().mapTypedPath(nome);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        Dialogs::Warning(ExtratoCNAB240::AvisoArquivoNaoEncontrado);
        campo->setFocus();
        return false;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::Error(ExtratoCNAB240::AvisoArquivoIlegivel.arg(nome));
        return false;
    }
    conteudo = f.readAll();
    return true;
}

bool PesquisarContaExtrato(QLineEdit *campo)
{
    const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
    if (codigo.isEmpty() || codigo == QStringLiteral("0"))
        return false;
    campo->setText(codigo);
    return true;
}

TfrmImportarExtratoCNAB240::TfrmImportarExtratoCNAB240(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmImportarExtratoCNAB240"));
    setCaption(QStringLiteral("Auditoria Digital"));
    setNavigationKeys(true);

    txtConta = new QLineEdit(this);
    txtConta->setObjectName(QStringLiteral("txtConta"));
    txtConta->setMaximumWidth(90);
    lblNomeConta = new QLabel(this);
    lblNomeConta->setObjectName(QStringLiteral("lblNomeConta"));
    txtArquivo = new QLineEdit(QStringLiteral("c:\\banco\\extrato.txt"), this);
    txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
    chkLancar = new QCheckBox(QStringLiteral("Lançar no caixa diário"), this);
    chkLancar->setObjectName(QStringLiteral("chkLancar"));
    chkLancar->setChecked(true);
    btnProcessar = new QPushButton(QStringLiteral("Processar"), this);
    btnProcessar->setObjectName(QStringLiteral("btnProcessar"));
    btnProcessar->setEnabled(false);
    btnFinalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    grdLancamentos = new QTableWidget(0, 5, this);
    grdLancamentos->setObjectName(QStringLiteral("grdLancamentos"));
    grdLancamentos->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Documento"), QStringLiteral("Histórico"), QStringLiteral("Tipo"),
         QStringLiteral("Valor")});
    grdLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLancamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLancamentos->verticalHeader()->hide();
    const int larguras[] = {98, 100, 480, 70, 120};
    for (int i = 0; i < 5; ++i)
        grdLancamentos->setColumnWidth(i, larguras[i]);
    // The history column takes the spare width, so its 480 above yields to the window's size while
    // the other columns keep theirs.
    grdLancamentos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    connect(btnProcessar, &QPushButton::clicked, this, [this] { ProcessarMovimento(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { Close(); });

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Conta Movimento"), this), 0, 0);
    campos->addWidget(txtConta, 0, 1);
    campos->addWidget(lblNomeConta, 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 1, 0);
    campos->addWidget(txtArquivo, 1, 1, 1, 2);
    campos->setColumnStretch(2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(chkLancar);
    botoes->addStretch();
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnFinalizar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(grdLancamentos, 1);
    layout->addWidget(lblStatus);
    resize(1000, 600);
}

bool TfrmImportarExtratoCNAB240::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtConta) {
        if (e->key() == Qt::Key_F1) {
            const bool escolhida = PesquisarContaExtrato(txtConta);
            activateWindow();
            if (escolhida)
                CarregarConta();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            CarregarConta();
            // CarregarConta zeroes conta_ before looking, so 0 here means the code was refused.
            // With an accepted one Enter goes on to the base form.
            if (conta_ == 0)
                return true; // the focus stays for another code
        }
    }
    return Form::FormKeyDown(e);
}

void TfrmImportarExtratoCNAB240::CarregarConta()
{
    // The former account is dropped first: if the lookup fails, conta_ stays 0 and the button
    // stays off, so nothing can be posted to the account loaded before.
    conta_ = 0;
    planoContas_ = 0;
    btnProcessar->setEnabled(false);
    lblNomeConta->clear();
    const ContaMovimento conta = ContaDoCampoExtrato(txtConta, lblNomeConta);
    if (!conta.existe)
        return;
    conta_ = conta.codigo;
    planoContas_ = conta.planoContas;
    agencia_ = conta.agencia;
    numeroConta_ = conta.numero;
    btnProcessar->setEnabled(true);
}

// Fills one grid row, replacing what an earlier file left in it. A type other than 'C' is tinted
// and worded as a debit.
void TfrmImportarExtratoCNAB240::addLancamento(int linha, const QDate &data, const QString &documento,
                                               const QString &historico, QChar tipo, const QString &valor)
{
    if (grdLancamentos->rowCount() <= linha)
        grdLancamentos->setRowCount(linha + 1); // the list grows with the file
    const QColor tinta = tipo == QLatin1Char('C') ? kCredito : kDebito;
    auto celula = [&](int coluna, const QString &texto, const QColor &fundo, Qt::Alignment alinhamento) {
        auto *item = new QTableWidgetItem(texto);
        item->setBackground(fundo);
        item->setTextAlignment(alinhamento | Qt::AlignVCenter);
        grdLancamentos->setItem(linha, coluna, item);
    };
    celula(0, data.toString(QStringLiteral("dd/MM/yyyy")), QColor(Qt::lightGray), Qt::AlignLeft);
    celula(1, documento, tinta, Qt::AlignLeft);
    celula(2, historico, kCreme, Qt::AlignLeft);
    celula(3, tipo == QLatin1Char('C') ? QStringLiteral("Crédito") : QStringLiteral("Débito"), QColor(Qt::white),
           Qt::AlignLeft);
    celula(4, valor.rightJustified(14), tinta, Qt::AlignRight);
}

// The checks return before the grid is touched, so a refused file leaves the earlier list on the
// screen. The grid is filled before posting, so after a cancelled or failed import it still shows
// the file's entries although none was posted.
void TfrmImportarExtratoCNAB240::ProcessarMovimento()
{
    using namespace ExtratoCNAB240;
    if (conta_ == 0)
        return;
    const QString nome = txtArquivo->text().trimmed();
    QString caminho;
    QByteArray conteudo;
    if (!LerArquivoDoCampoExtrato(txtArquivo, caminho, conteudo))
        return;

    Arquivo arquivo;
    try {
        arquivo = Ler(conteudo);
    } catch (const LinhaInvalida &e) {
        Dialogs::Warning(e.mensagem());
        return;
    }
    // Without the tick the file is only listed, so it may belong to another account and
    // ConferirConta is skipped.
    const bool lancar = chkLancar->isChecked();
    if (lancar) {
        const QString outraConta = ConferirConta(arquivo, agencia_, numeroConta_);
        if (!outraConta.isEmpty()) {
            Dialogs::Warning(outraConta);
            return;
        }
    }

    // the list from its first entry row; rows of an earlier, longer file below stay
    int linha = 1;
    // Entries start at row 1; this makes sure row 0 exists even for a file without entries.
    if (grdLancamentos->rowCount() < 1)
        grdLancamentos->setRowCount(1);
    for (const Lancamento &e : arquivo.lancamentos)
        addLancamento(linha++, e.data, e.documento, e.historico, e.tipo, valorMascarado(e.valor));

    int jaLancados = 0;
    if (lancar) {
        JanelaProgresso espera(QStringLiteral("frmEspera"), QStringLiteral("Aguarde..."), QStringLiteral("lblLinha1"),
                               QStringLiteral("lblLinha2"), this);
        espera.lblLinha1->setText(QStringLiteral("Lançando o extrato no caixa diário..."));
        espera.show();
        try {
            // The mark is taken from the very bytes that were parsed, not from a second read of
            // the file, so it belongs to exactly these entries.
            const Resultado r = Lancar({conta_, planoContas_}, arquivo, Marca(conteudo), nome, [&](int feitos, int total) {
                // The window is updated every 200 entries and at the last: 450 entries update it
                // at 200, 400 and 450. The cancel answer below is still given for each entry.
                if (feitos % 200 == 0 || feitos == total) {
                    espera.lblLinha2->setText(QStringLiteral("%1 de %2 lançamentos").arg(feitos).arg(total));
                    espera.Avancar(feitos, total);
                }
                return !espera.Cancelado();
            });
            // The progress window is ended before a message is shown, here as in the two handlers
            // below.
            espera.Terminar();
            jaLancados = r.jaLancados;
            if (r.jaImportado) {
                Dialogs::Warning(AvisoJaImportado.arg(r.importadoEm.toString(QStringLiteral("dd/MM/yyyy")),
                                                      r.importadoPor));
                chkLancar->setChecked(true);
                return;
            }
        } catch (const ImportacaoCancelada &) {
            espera.Terminar();
            Dialogs::Warning(AvisoImportacaoCancelada);
            return;
        } catch (const DbError &e) {
            espera.Terminar();
            Dialogs::Error(AvisoImportacaoDesfeita.arg(e.message()));
            return;
        }
    }
    // The tick comes back after a finished run, so listing without posting has to be chosen anew
    // for the next file.
    chkLancar->setChecked(true);
    lblStatus->setText(QStringLiteral("[%1] Lançamentos ").arg(arquivo.lancamentos.size()));
    Dialogs::Information(jaLancados ? AvisoImportado + QLatin1Char('\r') + AvisoEntradasJaLancadas.arg(jaLancados)
                                    : AvisoImportado);
    txtConta->setFocus();
    btnProcessar->setEnabled(false); // the account is entered again before the next file
}

[[gnu::cold]] void RegistrarImportacaoExtrato()
{
    // The registry is given a function, not a form: a new window is built each time it is called.
    FormRegistry::registrar(QStringLiteral("TfrmImportarExtratoCNAB240"), [] { return new TfrmImportarExtratoCNAB240; });
}
