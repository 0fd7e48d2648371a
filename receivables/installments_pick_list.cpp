#include "installments_pick_list.h"

#include "core/kernel/form_connection.h"
#include "core/data/datasource.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_grid.h"

#include <QApplication>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

TCONSULTA_TITULO_RECEBER::TCONSULTA_TITULO_RECEBER(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_PARCELAS(&ConexaoDoFormulario(conexao)), DSP_PARCELAS(&SQL_PARCELAS), PARCELAS(&DSP_PARCELAS)
{
    setObjectName(QStringLiteral("TCONSULTA_TITULO_RECEBER"));
    setCaption(QStringLiteral("CONSULTA DE TITULOS"));
    setNavigationKeys(true);
    SQL_PARCELAS.setSQL(QStringLiteral(
        "SELECT P.FATURA, R.TITULO, P.PARCELA, F.PARCELAS, R.EMISSAO, P.VALOR, P.VALOR_RECEBIDO, "
        "P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) AS VALOR_RECEBER, P.VENCIMENTO, P.VALOR_DESCONTO, F.JURO_MORA, "
        "R.LANCTO_USUARIO, R.LANCTO_TERMINAL, R.LANCTO_DATA, R.LANCTO_HORA "
        "FROM RECEBER_PARCELA P JOIN RECEBER R ON R.RECEBER = P.RECEBER "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "WHERE R.EMPRESA = :EMPRESA AND R.RECEBER = :RECEBER ORDER BY P.PARCELA"));
    PARCELAS.Name = QStringLiteral("PARCELAS");
    PARCELAS.AddCalculatedField(QStringLiteral("NUMERO_PARCELA"), FieldType::String, 8);
    PARCELAS.OnCalcFields = [](ClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("NUMERO_PARCELA"))
            .setAsString((ds.FieldByName(QStringLiteral("PARCELA")).AsString() + QLatin1Char('/') +
                          ds.FieldByName(QStringLiteral("PARCELAS")).AsString())
                             .left(8));
    };
    DS_PARCELAS = new DataSource(&PARCELAS, this);

    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    txtLancamento = new QLineEdit(this);
    txtLancamento->setObjectName(QStringLiteral("txtLancamento"));
    txtLancamento->setValidator(new QIntValidator(0, 999999999, txtLancamento));
    txtLancamento->setMaximumWidth(120);
    f->addRow(QStringLiteral("NÚMERO DE LANÇAMENTO"), txtLancamento);
    v->addLayout(f);
    dbgParcelas = new DBGrid(QStringLiteral("dbgParcelas"), DS_PARCELAS, this);
    dbgParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgParcelas->setColumns({{QStringLiteral("FATURA"), QStringLiteral("Fatura"), 80},
                             {QStringLiteral("NUMERO_PARCELA"), QStringLiteral("Parcela"), 70},
                             {QStringLiteral("VALOR_RECEBER"), QStringLiteral("Valor"), 100},
                             {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), 90}});
    connect(dbgParcelas, &QAbstractItemView::doubleClicked, this, [this] { Escolher(); });
    v->addWidget(dbgParcelas, 1);
    resize(420, 320);
}

bool TCONSULTA_TITULO_RECEBER::Carregar()
{
    carregada_ = true;
    const bool achou = AbrirConsulta(SQL_PARCELAS, PARCELAS, {EmpresaAtual, txtLancamento->text().trimmed().toInt()});
    if (achou)
        dbgParcelas->setFocus();
    else
        txtLancamento->setFocus();
    return achou;
}

void TCONSULTA_TITULO_RECEBER::Escolher()
{
    if (!carregada_)
        return;
    FaturaReceber = PARCELAS.Active() && !PARCELAS.IsEmpty()
                        ? int(PARCELAS.FieldByName(QStringLiteral("FATURA")).AsInteger())
                        : 0;
    // the form that opened the list takes one Enter once the list is gone,
    // which confirms its field
    QTimer::singleShot(0, qApp, [] {
        if (QWidget *foco = QApplication::focusWidget()) {
            QApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QApplication::postEvent(foco, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        }
    });
    setModalResult(mrOk);
}

bool TCONSULTA_TITULO_RECEBER::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtLancamento) {
        Carregar();
        return true;
    }
    if (focusWidget() == dbgParcelas && carregada_ && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        Escolher();
        return true;
    }
    return Form::FormKeyDown(e);
}
