#include "certificate_picker_form.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

int SeletorCertificadoJanela::escolher(const QList<CertificadoArquivo> &certificados)
{
    QDialog d(pai_);
    d.setWindowTitle(QStringLiteral("Selecionar Certificado Digital"));
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Certificados digitais A1 da pasta:"), &d));
    auto *tabela = new QTableWidget(int(certificados.size()), 5, &d);
    tabela->setObjectName(QStringLiteral("tabelaCertificados"));
    tabela->setHorizontalHeaderLabels({QStringLiteral("Titular"), QStringLiteral("CNPJ"), QStringLiteral("Válido de"),
                                       QStringLiteral("Válido até"), QStringLiteral("Arquivo")});
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < certificados.size(); ++i) {
        const CertificadoArquivo &c = certificados[i];
        const QString titular = c.vencido ? c.nome + QStringLiteral(" (vencido)") : c.nome;
        const QStringList valores{titular, c.cnpj, c.validoDe, c.validoAte, c.arquivo};
        for (int j = 0; j < valores.size(); ++j) {
            auto *item = new QTableWidgetItem(valores[j]);
            item->setToolTip(c.titular);
            tabela->setItem(i, j, item);
        }
    }
    tabela->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tabela->resizeColumnsToContents();
    if (!certificados.isEmpty())
        tabela->selectRow(0);
    layout->addWidget(tabela);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(tabela, &QTableWidget::cellDoubleClicked, &d, &QDialog::accept);
    layout->addWidget(botoes);
    d.resize(760, 320);
    if (d.exec() != QDialog::Accepted)
        return -1;
    return tabela->currentRow();
}

bool SeletorCertificadoJanela::pedirSenha(const CertificadoArquivo &certificado, bool repetida, QString &senha)
{
    bool ok = false;
    const QString rotulo = (repetida ? QStringLiteral("Senha incorreta. ") : QString())
                           + QStringLiteral("Senha do certificado %1:").arg(certificado.arquivo);
    senha = QInputDialog::getText(pai_, QStringLiteral("Senha do Certificado"), rotulo, QLineEdit::Password, QString(), &ok);
    return ok;
}

AjustesNFeUtil AjustesNFeUtilComSeletor(QWidget *pai)
{
    AjustesNFeUtil a = AjustesNFeUtil::daInstalacao();
    a.seletor = std::make_shared<SeletorCertificadoJanela>(pai);
    return a;
}
