#include "actions.h"

#include "tag.h"

#include <QApplication>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

Action::Action(const QString &name, const QString &caption, int tag, const QKeySequence &key, bool enabled,
               QObject *parent)
    : QAction(caption, parent), tag_(tag)
{
    setObjectName(name);
    setShortcut(key);
    setShortcutContext(Qt::WindowShortcut);
    setEnabled(enabled);
    connect(this, &QAction::triggered, this, &Action::run);
}

bool Action::Execute()
{
    if (!isEnabled())
        return false;
    trigger();
    return true;
}

void Action::run()
{
    if (OnExecute) {
        OnExecute(*this);
        return;
    }
    if (auto *list = qobject_cast<ActionList *>(parent()); list && list->OnExecute)
        list->OnExecute(*this);
}

ActionList::ActionList(QWidget *owner, const QString &name) : QObject(owner), owner_(owner) { setObjectName(name); }

Action *ActionList::add(const QString &name, const QString &caption, int tag, const QKeySequence &key, bool enabled)
{
    auto *a = new Action(name, caption, tag, key, enabled, this);
    actions_.push_back(a);
    if (owner_)
        owner_->addAction(a);
    return a;
}

Action *ActionList::find(const QString &name) const
{
    for (Action *a : actions_)
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

Action *ActionList::byTag(int tag) const
{
    for (Action *a : actions_)
        if (a->Tag() == tag)
            return a;
    return nullptr;
}

namespace {
// the picture a toolbar button of the common actions shows until the
// installation's own pictures replace it
QIcon iconePadrao(int tag)
{
    QStyle *st = QApplication::style();
    switch (tag) {
    case 2: return st->standardIcon(QStyle::SP_FileIcon);
    case 3: return st->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 4: return st->standardIcon(QStyle::SP_TrashIcon);
    case 5: return st->standardIcon(QStyle::SP_DialogSaveButton);
    case 6: return st->standardIcon(QStyle::SP_DialogCancelButton);
    case 7: return st->standardIcon(QStyle::SP_FileDialogContentsView);
    case 8: return st->standardIcon(QStyle::SP_FileDialogInfoView);
    case 9: return st->standardIcon(QStyle::SP_DialogCloseButton);
    default: return {};
    }
}
} // namespace

QToolButton *bindToolButton(QToolButton *button, Action *action)
{
    if (action->icon().isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
        action->setIcon(iconePadrao(action->Tag()));
    button->setDefaultAction(action);
    setTag(button, action->Tag());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus from the field
    return button;
}

QToolButton *addToolButton(QToolBar *bar, const QString &buttonName, Action *action)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(buttonName);
    bindToolButton(b, action);
    bar->addWidget(b);
    return b;
}

void AdicionarAcoesPadrao(ActionList *lista, const QList<int> &tags)
{
    struct Padrao {
        int tag;
        const char *nome, *legenda;
        Qt::Key tecla;
    };
    static const Padrao padroes[] = {
        {2, "acNovo", "&Novo", Qt::Key_F2},          {3, "acAlterar", "&Alterar", Qt::Key_F3},
        {4, "acExcluir", "&Excluir", Qt::Key_F4},    {5, "acGravar", "&Gravar", Qt::Key_F5},
        {6, "acCancelar", "&Cancelar", Qt::Key_F6},  {7, "acConsultar", "Con&sultar", Qt::Key_F7},
        {8, "acImprimir", "&Imprimir", Qt::Key_F8},  {9, "acSair", "&Sair", Qt::Key_F9},
    };
    for (int tag : tags)
        for (const Padrao &p : padroes)
            if (p.tag == tag)
                lista->add(QString::fromLatin1(p.nome), QString::fromUtf8(p.legenda), tag, QKeySequence(p.tecla), false);
}

QToolBar *BarraAcoes(QWidget *dono, ActionList *acoes, const std::vector<std::pair<const char *, int>> &botoes)
{
    auto *barra = new QToolBar(dono);
    barra->setObjectName(QStringLiteral("TB_OPCAO"));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(24, 24));
    barra->setMovable(false);
    for (const auto &[nome, tag] : botoes) {
        if (tag == 0) {
            barra->addSeparator();
            continue;
        }
        if (Action *a = acoes->byTag(tag))
            addToolButton(barra, QString::fromLatin1(nome), a)->setMinimumWidth(64);
    }
    return barra;
}
