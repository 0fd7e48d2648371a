// The action list of a form: actions with a caption, a Tag, a shortcut key
// and an enabled state, and the tool buttons bound to them. A register's
// eight actions share one handler that tells them apart by Tag
// (2 new, 3 alter, 4 delete, 5 save, 6 cancel, 7 search, 8 print, 9 exit).
#pragma once
#pragma GCC visibility push(default)

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QToolBar;
class QToolButton;
class QWidget;

class Action : public QAction
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
public:
    Action(const QString &name, const QString &caption, int tag, const QKeySequence &key, bool enabled,
           QObject *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &c) { setText(c); }
    int Tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    QKeySequence ShortCut() const { return shortcut(); }
    void setShortCut(const QKeySequence &k) { setShortcut(k); }
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on) { setEnabled(on); }

    // runs the action as its shortcut or button would: nothing when disabled;
    // answers whether it ran
    bool Execute();

    // this action's own handler; without one the list's OnExecute runs
    std::function<void(Action &)> OnExecute;

private:
    void run();
    int tag_;
};

class ActionList : public QObject
{
    Q_OBJECT
public:
    // `owner`: the form whose keys reach the shortcuts
    explicit ActionList(QWidget *owner, const QString &name = QString());

    Action *add(const QString &name, const QString &caption, int tag, const QKeySequence &key = QKeySequence(),
                bool enabled = true);
    Action *find(const QString &name) const;
    Action *byTag(int tag) const;
    const QList<Action *> &actions() const { return actions_; }

    // the handler of every action that has none of its own
    std::function<void(Action &)> OnExecute;

private:
    friend class Action;
    QWidget *owner_;
    QList<Action *> actions_;
};

// A tool button showing an action (caption, enabled state) and carrying
// its Tag; named `buttonName` ("BT_Novo").
QToolButton *bindToolButton(QToolButton *button, Action *action);
QToolButton *addToolButton(QToolBar *bar, const QString &buttonName, Action *action);

// The actions the register-like forms share, each by its Tag: 2 acNovo
// "&Novo" F2, 3 acAlterar "&Alterar" F3, 4 acExcluir "&Excluir" F4, 5
// acGravar "&Gravar" F5, 6 acCancelar "&Cancelar" F6, 7 acConsultar
// "Con&sultar" F7, 8 acImprimir "&Imprimir" F8, 9 acSair "&Sair" F9. They
// are added disabled: the form's own enabling follows.
void AdicionarAcoesPadrao(ActionList *lista, const QList<int> &tags);

// The toolbar TB_OPCAO over the actions: one button per entry, named as
// given, for the action of its Tag ({"BT_Novo", 2}); Tag 0 is a separator,
// a Tag without an action is left out.
QToolBar *BarraAcoes(QWidget *dono, ActionList *acoes, const std::vector<std::pair<const char *, int>> &botoes);
#pragma GCC visibility pop
