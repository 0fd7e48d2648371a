#include "file_explorer.h"

#include "core/kernel/working_context.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int PapelCaminho = Qt::UserRole + 1;
}

TFileExplorer::TFileExplorer(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FileExplorer"));
    setCaption(QStringLiteral("File Explorer"));
    setKeyPreview(true);

    auto *raiz = new QVBoxLayout(this);
    lblPasta = new QLabel(this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    raiz->addWidget(lblPasta);

    auto *corpo = new QHBoxLayout;
    modeloPastas = new QFileSystemModel(this);
    modeloPastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloPastas->setRootPath(QString());
    tvPastas = new QTreeView(this);
    tvPastas->setObjectName(QStringLiteral("tvPastas"));
    tvPastas->setModel(modeloPastas);
    for (int c = 1; c < modeloPastas->columnCount(); ++c)
        tvPastas->hideColumn(c);
    tvPastas->header()->hide();
    tvPastas->setExpandsOnDoubleClick(true);
    corpo->addWidget(tvPastas, 1);

    lstArquivos = new QListWidget(this);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    corpo->addWidget(lstArquivos, 1);
    raiz->addLayout(corpo, 1);

    connect(tvPastas, &QTreeView::doubleClicked, this,
            [this](const QModelIndex &i) { MostrarPasta(modeloPastas->filePath(i)); });
    connect(lstArquivos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Escolher(lstArquivos->row(item)); });
    resize(640, 420);
}

void TFileExplorer::FormShow()
{
    RetornoPesquisa.clear();
    const QString inicio = !PastaSistema.isEmpty() && QFileInfo(PastaSistema).isDir() ? PastaSistema : QDir::currentPath();
    MostrarPasta(inicio);
    const QModelIndex i = modeloPastas->index(pasta_);
    if (i.isValid()) {
        tvPastas->setCurrentIndex(i);
        tvPastas->scrollTo(i);
    }
    Form::FormShow();
}

void TFileExplorer::MostrarPasta(const QString &pasta)
{
    const QDir d(pasta);
    pasta_ = d.absolutePath();
    lblPasta->setText(QDir::toNativeSeparators(QDir(pasta_).filePath(QStringLiteral("*.*"))));
    lstArquivos->clear();
    const QFileInfoList arquivos = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : arquivos) {
        auto *item = new QListWidgetItem(f.fileName(), lstArquivos);
        item->setData(PapelCaminho, f.absoluteFilePath());
    }
}

void TFileExplorer::Escolher(int linha)
{
    QListWidgetItem *item = lstArquivos->item(linha);
    if (!item)
        return;
    RetornoPesquisa = QDir::toNativeSeparators(item->data(PapelCaminho).toString());
    setModalResult(mrOk);
    Close();
}

bool TFileExplorer::FormKeyDown(QKeyEvent *e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return Form::FormKeyDown(e);
    switch (e->key()) {
    case Qt::Key_Escape:
        RetornoPesquisa.clear();
        Close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (lstArquivos->hasFocus()) {
            Escolher(lstArquivos->currentRow());
            return true;
        }
        if (tvPastas->hasFocus() && tvPastas->currentIndex().isValid()) {
            MostrarPasta(modeloPastas->filePath(tvPastas->currentIndex()));
            return true;
        }
        return false;
    default:
        return Form::FormKeyDown(e);
    }
}
