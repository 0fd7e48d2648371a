/*
 * Gathers the characters a cheque reader types and turns them into four values for the caller.
 * FormKeyDown appends each printable key to txtLinha and decides when the line is finished; ler
 * then cuts it with LerLinhaCMC7, looks up the bank's name and asks for confirmation. Accepting
 * closes the dialog with mrOk and leaves the ChequeLido values filled. Declining empties them and
 * waits for another pass, while Esc empties them and closes with mrCancel.
 */
#include "received_cheque_reader.h"

#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLabel *rotulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *valor(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(120);
    return l;
}

// the bank's name, empty when no bank has the code
QString nomeBanco(const QString &codigo)
{
    // An empty or non-numeric code fails the conversion and gives the same empty name as an
    // unknown bank, as does a null VIVudorov. Leading zeros do not matter: "001" is looked up as
    // 1.
    bool ok = false;
    const int banco = codigo.toInt(&ok);
    if (!ok || !VIVudorov)
        return {};
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"));
    q.setParam(QStringLiteral("BANCO"), banco);
    q.Open();
    return q.rows().empty() ? QString() : dbvalue::toString(q.value(QStringLiteral("NOME"))).trimmed();
}

} // namespace

TLER_CHEQUE::TLER_CHEQUE(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TLER_CHEQUE"));
    setCaption(QStringLiteral("CHEQUES"));
    // Typing has to reach FormKeyDown, because the line is built there and not by the edit.
    setKeyPreview(true);
    auto *raiz = new QVBoxLayout(this);
    lblInstrucao = new QLabel(QStringLiteral("PASSE O CHEQUE NO LEITOR"), this);
    lblInstrucao->setObjectName(QStringLiteral("lblInstrucao"));
    QFont grande = lblInstrucao->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    lblInstrucao->setFont(grande);
    lblInstrucao->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lblInstrucao);

    auto *grade = new QGridLayout;
    lblBanco = valor(this, "lblBanco");
    lblNomeBanco = valor(this, "lblNomeBanco");
    lblAgencia = valor(this, "lblAgencia");
    lblCheque = valor(this, "lblCheque");
    lblConta = valor(this, "lblConta");
    grade->addWidget(rotulo(this, QStringLiteral("BANCO")), 0, 0);
    grade->addWidget(lblBanco, 0, 1);
    grade->addWidget(lblNomeBanco, 0, 2);
    grade->addWidget(rotulo(this, QStringLiteral("AGENCIA")), 1, 0);
    grade->addWidget(lblAgencia, 1, 1);
    grade->addWidget(rotulo(this, QStringLiteral("CHEQUE")), 2, 0);
    grade->addWidget(lblCheque, 2, 1);
    grade->addWidget(rotulo(this, QStringLiteral("CONTA")), 3, 0);
    grade->addWidget(lblConta, 3, 1);
    raiz->addLayout(grade);

    // the line is typed into an edit the user does not see
    txtLinha = new QLineEdit(this);
    txtLinha->setObjectName(QStringLiteral("txtLinha"));
    // The edit is moved out of view instead of hidden because Qt gives no focus to a hidden
    // widget, and FormShow focuses it. It is also kept out of the layout, which would move it
    // back.
    txtLinha->setGeometry(-1000, -1000, 10, 10);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    painel0_ = new QLabel(this);
    painel0_->setObjectName(QStringLiteral("SB_Panel0"));
    painel1_ = new QLabel(this);
    painel1_->setObjectName(QStringLiteral("SB_Panel1"));
    SB->addWidget(painel0_);
    SB->addWidget(painel1_, 1);
    raiz->addWidget(SB);
    resize(520, 220);
}

void TLER_CHEQUE::status(const QString &a, const QString &b)
{
    painel0_->setText(a);
    painel1_->setText(b);
}

// Values, labels and line are emptied together, so nothing of an earlier cheque survives into the
// next pass or a cancelled dialog.
void TLER_CHEQUE::limpar()
{
    ChequeLidoBanco.clear();
    ChequeLidoAgencia.clear();
    ChequeLidoConta.clear();
    ChequeLidoNumero.clear();
    txtLinha->clear();
    for (QLabel *l : {lblBanco, lblNomeBanco, lblAgencia, lblCheque, lblConta})
        l->clear();
    status(QStringLiteral("AGUARDANDO..."), QString());
}

void TLER_CHEQUE::FormShow()
{
    limpar();
    txtLinha->setFocus();
}

// The ChequeLido values are filled before the question is asked, so they count as a result only
// once the user confirms.
void TLER_CHEQUE::ler(CaminhoCMC7 caminho, const QString &texto)
{
    const QString linha = txtLinha->text();
    const LeituraCMC7 l = LerLinhaCMC7(linha, caminho);
    ChequeLidoBanco = l.banco;
    ChequeLidoAgencia = l.agencia;
    ChequeLidoNumero = l.numero;
    ChequeLidoConta = l.conta;
    lblBanco->setText(l.banco);
    lblAgencia->setText(l.agencia);
    lblCheque->setText(l.numero);
    lblConta->setText(l.conta);
    // A bank that is not found only changes the label; the user can still confirm the reading.
    const QString nome = nomeBanco(l.banco);
    lblNomeBanco->setText(!nome.isEmpty() ? nome
                          : caminho == CaminhoCMC7::Enter ? QStringLiteral("Banco não localizado !!!")
                                                          : QStringLiteral("Banco não localizado"));
    status(texto, linha);
    if (Dialogs::Confirm(QStringLiteral("Atenção: Confirma as informações ?"))) {
        setModalResult(mrOk);
        return;
    }
    limpar(); // the next pass starts from an empty line
}

bool TLER_CHEQUE::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        limpar();
        setModalResult(mrCancel);
        return true;
    }
    const bool interrogacao = txtLinha->text().contains(QLatin1Char('?'));
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (interrogacao)
            ler(CaminhoCMC7::Interrogacao, QStringLiteral("Concluido "));
        else
            ler(CaminhoCMC7::Enter, QStringLiteral("PRONTO !!!"));
        return true;
    }
    const QString t = e->text();
    // Keys without printable text, such as the arrows, go to the base form and never enter the
    // line.
    if (t.isEmpty() || !t.at(0).isPrint())
        return Form::FormKeyDown(e);
    txtLinha->setText(txtLinha->text() + t);
    const QString linha = txtLinha->text();
    painel1_->setText(linha);
    const int inicio = linha.indexOf(QLatin1Char('?'));
    // The length counts from the "?", so stray characters before it do not complete the line
    // early. With "?" at index 0 the reading starts at 33 characters; with two characters before
    // it, at 35.
    if (inicio >= 0 && linha.size() - inicio >= TamanhoLinhaCMC7 + 1)
        ler(CaminhoCMC7::Interrogacao, QStringLiteral("Concluido "));
    return true;
}
