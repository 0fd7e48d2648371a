/*
 * Finds a partner by CPF or CNPJ and brings such documents into the form the registers store. The
 * free functions work on a connection or a dataset handed to them; the form asks the user and
 * answers through RetornoPesquisa. Both searches convert the text to the stored form before the
 * query compares it. In the form, Enter runs Localizar to show the partner, and OK runs it again
 * before closing the window.
 */
#include "document_lookup.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QVariant ParceiroComDocumento(Connection &c, const QString &tabela, const QString &pessoa, const QString &cnpj,
                              const QString &cpf)
{
    // Anything but F, whatever its case or surrounding spaces, goes by CNPJ, and so does an empty
    // pessoa.
    const bool fisica = pessoa.trimmed().toUpper() == QLatin1String("F");
    const QString documento = fisica ? CPFArmazenado(cpf) : CNPJArmazenado(cnpj);
    // Answered before the query, so an empty document does not match partners stored with a blank
    // one.
    if (documento.isEmpty())
        return {};
    ::Query q(&c);
    // the table is one of the program's own names, never typed
    q.setSQL(QStringLiteral("SELECT %1 FROM %1 WHERE %2 = :DOCUMENTO ORDER BY %1")
                 .arg(tabela, fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ")));
    q.setParam(QStringLiteral("DOCUMENTO"), documento);
    q.Open();
    // With CLIENTE and F the text reads SELECT CLIENTE FROM CLIENTE WHERE CPF = :DOCUMENTO ORDER
    // BY CLIENTE, so the first value of the first row is the lowest code.
    return q.IsEmpty() ? QVariant() : q.rows().front().front();
}

void ArmazenarDocumentos(ClientDataSet &ds)
{
    const auto armazenar = [&](const char *coluna, QString (*forma)(const QString &)) {
        Field *f = ds.FindField(QString::fromLatin1(coluna));
        // A dataset without the column, or a null in it, is passed over: null is not turned into
        // empty text.
        if (!f || f->IsNull())
            return;
        const QString armazenado = forma(f->AsString());
        if (armazenado != f->AsString())
            f->setAsString(armazenado);
    };
    armazenar("CPF", CPFArmazenado);
    armazenar("CNPJ", CNPJArmazenado);
}

// mascara_ reads def_ because the parameter has been moved from by then; this needs def_ declared
// before mascara_ in the class.
ConsultaDocumento::ConsultaDocumento(DefinicaoConsultaDocumento definicao, QWidget *parent)
    : Form(parent), def_(std::move(definicao)), mascara_(def_.mascara)
{
    setObjectName(def_.classe);
    setCaption(def_.titulo);
    setNavigationKeys(true);
    auto *v = new QVBoxLayout(this);
    auto *rotulo = new QLabel(def_.rotulo, this);
    v->addWidget(rotulo);
    edtDocumento = new QLineEdit(this);
    edtDocumento->setObjectName(def_.campo);
    edtDocumento->setInputMask(mascara_.qtInputMask());
    rotulo->setBuddy(edtDocumento);
    v->addWidget(edtDocumento);
    v->addWidget(new QLabel(def_.rotuloNome, this));
    pnlNome = new QLabel(this);
    pnlNome->setObjectName(def_.painel);
    pnlNome->setFrameShape(QFrame::StyledPanel);
    pnlNome->setMinimumWidth(420);
    v->addWidget(pnlNome);
    auto *dica = new QLabel(QStringLiteral("Pressione <Enter>"), this);
    if (!def_.dica.isEmpty())
        dica->setObjectName(def_.dica);
    v->addWidget(dica);
    auto *h = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    for (QPushButton *b : {cmdOK, cmdSair}) {
        // An auto-default button in a dialog could take the Enter that FormKeyDown uses for the
        // search.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Searches again, since the text may have changed after the last Enter; when nothing is
        // found the window stays open.
        if (Localizar()) {
            RetornoPesquisa = codigo_;
            setModalResult(mrOk);
        }
    });
    connect(cmdSair, &QPushButton::clicked, this, [this] {
        RetornoPesquisa = QStringLiteral("0");
        setModalResult(mrCancel);
    });
}

bool ConsultaDocumento::Localizar()
{
    // Cleared first so that a failed search leaves no earlier partner on the panel or in codigo_.
    codigo_.clear();
    pnlNome->clear();
    // in the one form the registers store, whatever was typed
    const QString digitado = mascara_.valueFromDisplay(edtDocumento->displayText());
    const QString documento = def_.cpf ? CPFArmazenado(digitado) : CNPJArmazenado(digitado);
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(def_.sql);
    q.setParam(QStringLiteral("DOCUMENTO"), documento);
    q.Open();
    // An empty document counts as not found even if the query returns rows.
    if (documento.isEmpty() || q.IsEmpty()) {
        Dialogs::Warning(def_.naoEncontrado);
        return false;
    }
    codigo_ = dbvalue::toString(q.value(QStringLiteral("CODIGO")));
    pnlNome->setText(PadL(codigo_, 5, QLatin1Char('0')) + QStringLiteral("-") +
                     PadL(dbvalue::toString(q.value(QStringLiteral("NOME"))), 40, QLatin1Char(' '), PadDireita));
    return true;
}

bool ConsultaDocumento::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == edtDocumento) {
        Localizar();
        return true;
    }
    if (def_.escRespondeZero && e->key() == Qt::Key_Escape) {
        RetornoPesquisa = QStringLiteral("0");
        setModalResult(mrCancel);
        return true;
    }
    return Form::FormKeyDown(e);
}
