/*
 * Collects the company, the month and eight coded choices for an EFD Contribuições file and hands
 * them to GeracaoContribuicoes, which writes it. Enter in the company box shows that company's
 * data; Enter in the year checks the month, stores the period in DataInicial and DataFinal,
 * proposes the file name and enables cmdGerar. cmdGerarClick gathers period and choices through
 * opcoes(), then checks the period, the company and the folder in that order before it starts the
 * run. Progress goes to sbPainel through situacao(), while the lines of the run and its outcome
 * pile up in mErro.
 */
#include "contribuicoes_form.h"

#include "generation_contribuicoes.h"
#include "efd_contribuicoes_records.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"
#include "core/utils/date_routines.h"
#include "core/utils/fixed_record.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace EFDContribuicoes;

namespace {

// txtAnoKeyPress writes the period with this pattern and opcoes() reads it back with the same one;
// if the two differed, the dates would come back invalid and the run would be refused.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// padrao is the position in itens, not the code an item starts with: position 1 of cboIncidencia
// is the item with code 2.
QComboBox *escolhas(QWidget *pai, const char *nome, const QStringList &itens, int padrao)
{
    auto *c = ComNome(new QComboBox(pai), nome);
    c->addItems(itens);
    c->setCurrentIndex(padrao);
    return c;
}

// the first `n` characters of the item chosen: the code it stands for
QString codigo(const QComboBox *c, int n = 1) { return c->currentText().left(n).trimmed(); }

// the company's name as a part of a file name: no folder separator, drive
// mark or other character a file name cannot hold
QString nomeArquivoSeguro(const QString &texto)
{
    QString r;
    for (const QChar ch : texto) {
        // These characters are dropped, not replaced, so "A/B: C" becomes "AB C"; spaces stay.
        // Dropping the separators keeps a company name from adding folders to the path.
        if (ch.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(ch))
            continue;
        r += ch;
    }
    return r;
}

} // namespace

TfrmSPEDContribuicoes::TfrmSPEDContribuicoes(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmSPEDContribuicoes"));
    setCaption(QStringLiteral("Contribuiçoes"));
    setNavigationKeys(true);
    txtEmpresa = ComNome(new QLineEdit(this), "txtEmpresa");
    pnl_empresa = ComNome(new QLabel(this), "pnl_empresa");
    pnl_cnpj = ComNome(new QLabel(this), "pnl_cnpj");
    pnl_ie = ComNome(new QLabel(this), "pnl_ie");
    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtMes->setMaxLength(2);
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);
    // This path stands until Enter in the year replaces it with one built from the company and the
    // month.
    txtPasta = ComNome(new QLineEdit(QStringLiteral("C:\\CONTRIBUICOES.TXT"), this), "txtPasta");
    // the layout version is the one of the period, never typed
    txtVersao = ComNome(new QLineEdit(this), "txtVersao");
    txtVersao->setReadOnly(true);
    txtVersao->setFocusPolicy(Qt::NoFocus);
    // In this and the following boxes the front of the item's text is the value opcoes() passes
    // on, so a reworded item must keep its code first: one character, or two in
    // cboNaturezaJuridica.
    cboTipoEscrituracao = escolhas(this, "cboTipoEscrituracao", {"0 - Normal", "1 - Retificadora"}, 0);
    // The empty first item is the default and yields an empty code, which is how no special
    // situation is passed on.
    cboSituacaoEspecial = escolhas(this, "cboSituacaoEspecial",
                                   {"", "0 - Abertura ", "1 - Cisão", "2 - Fusão", "3 - Incorporação", "4 - Encerramento"}, 0);
    cboNaturezaJuridica = escolhas(this, "cboNaturezaJuridica",
                                   {"00 - Sociedade empresária em geral", "01 - Sociedade cooperativa",
                                    "02 - Entidade sujeita ao PIS/Pasep exclusivamente com base na folha de salários"},
                                   0);
    // The codes jump from 4 to 9 here, so position and code part ways at the last item: position 5
    // gives code 9.
    cboTipoAtividade = escolhas(this, "cboTipoAtividade",
                                {"0 - Industrial ou equiparado a industrial", "1 - Prestador de serviços",
                                 "2 - Atividade de comércio", "3 - Atividade financeira", "4 - Atividade imobiliária",
                                 "9 - Outros"},
                                2);
    cboIncidencia = escolhas(
        this, "cboIncidencia",
        {"1 - Escrituração de operações com incidência exclusivamente no regime não-cumulativo",
         "2 - Escrituração de operações com incidência exclusivamente no regime cumulativo",
         "3 - Escrituração de operações com incidência nos regimes não-cumulativo e cumulativo"},
        1);
    cboMetodo = escolhas(this, "cboMetodo",
                         {"1 - Método de apropriação direta", "2 - Método de rateio proporcional (Receita Bruta)"}, 1);
    cboTipoContribuicao = escolhas(this, "cboTipoContribuicao",
                                   {"1 - Apuração da Contribuição Exclusivamente a Alíquota Básica",
                                    "2 - Apuração da Contribuição  a Alíquotas Específicas (Diferenciadas e/ou por "
                                    "Unidade de Medida de Produto)"},
                                   0);
    cboRegimeApuracao = escolhas(this, "cboRegimeApuracao",
                                 {"1 - Regime de Caixa", "2 - Regime de Compentência Consolidada",
                                  "9 - Regime de Competência Escrituração Detalhada nos Blocos A,D,C e F"},
                                 1);
    cmdGerar = BotaoForm(this, "cmdGerar", QStringLiteral("Gerar Arquivo"), false);
    mErro = ComNome(new QPlainTextEdit(this), "mErro");
    mErro->setReadOnly(true);
    mErro->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mAnotacao = ComNome(new QPlainTextEdit(this), "mAnotacao");
    mAnotacao->setReadOnly(true);
    mAnotacao->setFocusPolicy(Qt::NoFocus);
    // A fixed note for the user to look at; opcoes() takes nothing from it.
    mAnotacao->setPlainText(QStringLiteral("Registro M205\nNumero do Campo M205 = 12\n"
                                           "Código da Receita           = 810902\nRegistro M605\n"
                                           "Numero do Campo M605 = 12\nCodigo Receita = 217208"));
    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    sbPainel = ComNome(new QLabel(sb), "sbPainel");
    sb->addWidget(sbPainel, 1);

    auto *g = new QGridLayout(this);
    int linha = 0;
    // linha is captured by reference, so each ++linha below moves the next call one row down. The
    // label goes in coluna and the field beside it: "Ano" with coluna 2 has its label in column 2
    // and its box in column 3, on the same row as the month.
    const auto rotulo = [&](const QString &texto, QWidget *w, int coluna = 0, int largura = 1) {
        g->addWidget(new QLabel(texto, this), linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, largura);
    };
    rotulo(QStringLiteral("Empresa"), txtEmpresa);
    g->addWidget(pnl_empresa, linha, 2, 1, 2);
    ++linha;
    g->addWidget(pnl_cnpj, linha, 1);
    g->addWidget(pnl_ie, linha, 2);
    ++linha;
    rotulo(QStringLiteral("Mês"), txtMes);
    rotulo(QStringLiteral("Ano"), txtAno, 2);
    ++linha;
    rotulo(QStringLiteral("Arquivo"), txtPasta, 0, 3);
    ++linha;
    rotulo(QStringLiteral("Versão"), txtVersao);
    ++linha;
    for (const auto &[texto, combo] :
         std::initializer_list<std::pair<QString, QComboBox *>>{{QStringLiteral("Tipo de Escrituração"), cboTipoEscrituracao},
                                                               {QStringLiteral("Situação Especial"), cboSituacaoEspecial},
                                                               {QStringLiteral("Natureza Jurídica"), cboNaturezaJuridica},
                                                               {QStringLiteral("Tipo de Atividade"), cboTipoAtividade},
                                                               {QStringLiteral("Incidência Tributária"), cboIncidencia},
                                                               {QStringLiteral("Método de Apropriação"), cboMetodo},
                                                               {QStringLiteral("Tipo de Contribuição"), cboTipoContribuicao},
                                                               {QStringLiteral("Regime de Apuração"), cboRegimeApuracao}}) {
        // Width 3 stretches the box over columns 1 to 3, which the long item texts need.
        rotulo(texto, combo, 0, 3);
        ++linha;
    }
    g->addWidget(cmdGerar, linha, 3);
    ++linha;
    g->addWidget(mErro, linha, 0, 1, 2);
    g->addWidget(mAnotacao, linha, 2, 1, 2);
    ++linha;
    g->addWidget(sb, linha, 0, 1, 4);
    resize(720, 560);
    connect(cmdGerar, &QPushButton::clicked, this, &TfrmSPEDContribuicoes::cmdGerarClick);
}

void TfrmSPEDContribuicoes::FormShow()
{
    Form::FormShow();
    // The working company is only the starting value; from here on the form goes by the number in
    // the box.
    txtEmpresa->setText(QString::number(EmpresaAtual));
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    txtEmpresa->setFocus();
}

bool TfrmSPEDContribuicoes::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Handled before the base class gets the key, while the focus is still on the box Enter
        // was pressed in.
        if (focusWidget() == txtEmpresa)
            txtEmpresaKeyPress();
        else if (focusWidget() == txtAno)
            txtAnoKeyPress();
    }
    return Form::FormKeyDown(e);
}

int TfrmSPEDContribuicoes::empresa() const
{
    bool ok = false;
    const int n = txtEmpresa->text().trimmed().toInt(&ok);
    // Text that is not a number counts as company 0, which is then looked up like any other
    // number.
    return ok ? n : 0;
}

void TfrmSPEDContribuicoes::situacao(const QString &texto)
{
    sbPainel->setText(texto);
    // repaint() draws the text at once; a plain update would wait for the event loop, which does
    // not run while the file is being generated in the click handler.
    sbPainel->repaint();
}

void TfrmSPEDContribuicoes::txtEmpresaKeyPress()
{
    const EmpresaContribuicoes e = LerEmpresaContribuicoes(VIVudorov->CONEXAO, empresa());
    // The labels are set before the check, so the data of the company shown earlier does not stay
    // beside a number that was not found.
    pnl_empresa->setText(e.razao);
    pnl_cnpj->setText(e.cnpj);
    pnl_ie->setText(e.ie);
    if (!e.encontrada)
        Dialogs::Warning(QStringLiteral("Empresa não cadastrada !!!"));
}

void TfrmSPEDContribuicoes::txtAnoKeyPress()
{
    bool okMes = false, okAno = false;
    const int mes = txtMes->text().trimmed().toInt(&okMes), ano = txtAno->text().trimmed().toInt(&okAno);
    // The year must be written in full: "24" is refused, 2024 passes. A refusal returns before
    // anything is changed, so the period and the file name set earlier remain.
    if (!okMes || !okAno || mes < 1 || mes > 12 || ano < 1900 || ano > 9999) {
        Dialogs::Warning(QStringLiteral("Atenção: Mês/Ano inválido !!!"));
        return;
    }
    cmdGerar->setEnabled(true);
    const EmpresaContribuicoes e = LerEmpresaContribuicoes(VIVudorov->CONEXAO, empresa());
    // The name is cut to 30 characters first and cleaned afterwards, so it can end up shorter. A
    // company "A/B" in 2024 gives AB2024_ followed by the first three letters of the month and
    // .txt.
    txtPasta->setText(QStringLiteral("c:\\sped\\contribuicoes\\") + nomeArquivoSeguro(e.razao.left(30)) +
                      txtAno->text().trimmed() + QLatin1Char('_') + MesExtenso(mes).left(3) + QStringLiteral(".txt"));
    // DataInicial and DataFinal are the working period, not members of this form, so setting them
    // also changes what other code reading them sees. For month 2 of 2024 the start is 01/02/2024.
    DataInicial = QDate(ano, mes, 1).toString(kFormatoData);
    DataFinal = QDate(ano, mes, DiasNoMes(mes, ano)).toString(kFormatoData);
    // The version is looked up by the first day of the month and padded to three digits, so 6
    // shows as 006.
    txtVersao->setText(QString::number(VersaoDoPeriodo(QDate(ano, mes, 1))).rightJustified(3, QLatin1Char('0')));
}

OpcoesContribuicoes TfrmSPEDContribuicoes::opcoes() const
{
    OpcoesContribuicoes o;
    o.empresa = empresa();
    // The period comes from the dates stored by Enter in the year, not from the month and year
    // boxes.
    o.inicio = QDate::fromString(DataInicial, kFormatoData);
    o.fim = QDate::fromString(DataFinal, kFormatoData);
    o.tipoEscrituracao = codigo(cboTipoEscrituracao);
    o.situacaoEspecial = codigo(cboSituacaoEspecial);
    o.naturezaJuridica = codigo(cboNaturezaJuridica, 2);
    o.tipoAtividade = codigo(cboTipoAtividade);
    o.incidencia = codigo(cboIncidencia);
    o.metodo = codigo(cboMetodo);
    o.tipoContribuicao = codigo(cboTipoContribuicao);
    o.regimeApuracao = codigo(cboRegimeApuracao);
    return o;
}

void TfrmSPEDContribuicoes::cmdGerarClick()
{
    situacao(QStringLiteral("Aguarde iniciando criação do arquivo digital"));
    const OpcoesContribuicoes o = opcoes();
    // fromString gives an invalid date for empty or malformed text, so this also catches a period
    // that was not set. Each early return from here on clears the status text first.
    if (!o.inicio.isValid() || !o.fim.isValid() || o.fim < o.inicio) {
        situacao(QString());
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês e o ano da competência !!!"));
        return;
    }
    // nothing is written for a company the file cannot describe
    const EmpresaContribuicoes e = LerEmpresaContribuicoes(VIVudorov->CONEXAO, o.empresa);
    // The company is read again because its number may have been typed without Enter. One not
    // found is reported as such, before the accountant is considered.
    if (!e.encontrada || !e.temContador) {
        situacao(QString());
        Dialogs::Warning(!e.encontrada ? QStringLiteral("Empresa não cadastrada !!!")
                                       : QStringLiteral("Atenção: Empresa sem contador cadastrado !!!\n"
                                                        "Informe o contador no cadastro da empresa antes de gerar o "
                                                        "arquivo."));
        return;
    }
    const QString digitado = txtPasta->text().trimmed();
    // The typed path is mapped to the one really used on this machine; the folder check, mkpath
    // and the run work with the mapped path.
    const QString caminho = Deployment::current().mapTypedPath(digitado);
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir(pasta).exists()) {
        // The question shows the folder as the user typed it, up to the last separator of either
        // kind: c:\sped\x.txt shows c:\sped. lastIndexOf gives -1 when there is none, and then the
        // mapped folder is shown instead.
        const int corte = std::max(digitado.lastIndexOf(QLatin1Char('\\')), digitado.lastIndexOf(QLatin1Char('/')));
        const QString mostrada = corte > 0 ? digitado.left(corte) : pasta;
        // An answer other than Yes, closing the dialog included, ends the run with no folder
        // created.
        if (Dialogs::Question(Dialogs::Kind::Warning,
                              QStringLiteral("Atenção: Pasta para Exportação de dados não existe !!!\n") + mostrada +
                                  QStringLiteral("\nDeseja Criar Agora ?"),
                              Dialogs::Buttons(Dialogs::Yes | Dialogs::No)) != Dialogs::Yes) {
            situacao(QString());
            return;
        }
        // mkpath also creates the missing parent folders, so a path several levels deep needs no
        // further steps.
        if (!QDir().mkpath(pasta)) {
            situacao(QString());
            Dialogs::Information(QStringLiteral("ERRO: Criar Pasta !!!"));
            return;
        }
    }
    GeracaoContribuicoes geracao(VIVudorov->CONEXAO, o);
    // Set before the first step, so that lines reported by either call below reach mErro. The
    // lambda holds this, which is sound because geracao is local and ends before the form does.
    geracao.memo = [this](const QString &l) { mErro->appendPlainText(l); };
    QString erro;
    try {
        // Declared inside the try, so the wait notice is gone before the error or success dialog
        // opens, whether the run ends normally or throws.
        AguardeProcessando aguarde;
        situacao(QStringLiteral("Processamento de dados"));
        // This step comes before Gerar, and a failure in it skips the writing altogether.
        geracao.AbrirTabelaEFD();
        geracao.Gerar(caminho);
    } catch (const RegistroFixo::CampoInvalido &x) {
        erro = x.motivo();
    } catch (const RegistroFixo::ArquivoInvalido &x) {
        erro = x.motivo();
    } catch (const DbError &x) {
        erro = x.message();
    } catch (const DecimalOverflow &x) {
        erro = QString::fromUtf8(x.what());
    } catch (const std::invalid_argument &x) {
        erro = QString::fromUtf8(x.what());
    }
    // The handlers only store the text, and the telling is done here once for all of them. An
    // empty erro means success, so a new handler must put a text in it.
    if (!erro.isEmpty()) {
        mErro->appendPlainText(QStringLiteral("ERRO: ") + erro);
        situacao(QStringLiteral("Interrompido"));
        Dialogs::Error(QStringLiteral("ERRO: ") + erro + QStringLiteral("\n\nO arquivo não foi gravado !!!"));
        return;
    }
    Dialogs::Information(QStringLiteral("Concluido com sucesso !!!"));
    // An empty line sets the outcome apart from the lines of the run; mErro is not cleared between
    // runs, so earlier results stay readable above.
    mErro->appendPlainText(QString());
    mErro->appendPlainText(QStringLiteral("Concluído com sucesso !!!"));
    situacao(QStringLiteral("Concluido"));
}

// The name registered is the object name set by the constructor, and each factory call makes a new
// form without a parent.
[[gnu::cold]] void RegistrarSPEDContribuicoes()
{
    FormRegistry::registrar(QStringLiteral("TfrmSPEDContribuicoes"), [] { return new TfrmSPEDContribuicoes; });
}
