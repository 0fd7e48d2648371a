// The preview of a text-mode report: a modal window (caption from
// OpcoesPreview.CaptionPreview, "Preview") with the pages drawn in a
// fixed-pitch font at the report's pitch, zoom, page navigation, find,
// print, printer set-up, save and load of a report file, PDF and e-mail.
//
// Every button is a public operation too, so tests and other forms drive it
// without the file and printer dialogs. Errors are shown through the error
// handler (a message box until the application installs its own).
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class PreviewPageView;

class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreviewDialog(const ReportDocument &doc, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    const ReportDocument &documento() const { return doc_; }
    int paginaAtual() const { return pagina_; } // 1-based
    int totalPaginas() const { return doc_.pageCount(); }
    int zoom() const { return zoom_; }
    QString textoStatus() const;

    void irParaPagina(int n);
    void primeiraPagina() { irParaPagina(1); }
    void paginaAnterior() { irParaPagina(pagina_ - 1); }
    void proximaPagina() { irParaPagina(pagina_ + 1); }
    void ultimaPagina() { irParaPagina(totalPaginas()); }
    void setZoom(int percent); // 10..400

    // the next occurrence of the text (ignoring case) after the last one
    // found, from the page on show; turns to its page and marks it
    bool procurar(const QString &texto);

    // throw TextReportError
    void salvar(const QString &caminho);
    void carregar(const QString &caminho); // shows the report read from the file
    // with the progress window when the report asks for it; false when the
    // user cancelled there (no PDF file is left, the print job is aborted)
    bool exportarPDF(const QString &caminho);
    bool imprimir(QPrinter &printer);

    // the page on show as drawn on screen
    QImage imagemPagina() const;

    // The e-mail button stays disabled until a sender is installed (the
    // program installs the e-mail dialog at start-up); then it writes the
    // report to a temporary PDF named after the report's title and hands
    // over its path. The file is removed when the handler returns.
    using EmailHandler = std::function<void(PreviewDialog &, const QString &pdf)>;
    static void setEmailHandler(EmailHandler handler);
    // how errors of the buttons reach the user
    using ErrorHandler = std::function<void(QWidget *parent, const QString &mensagem)>;
    static void setErrorHandler(ErrorHandler handler);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void onImprimir();
    void onConfigurar();
    void onSalvar();
    void onCarregar();
    void onPDF();
    void onEmail();
    void onProcurar();
    void atualizar();
    void mostrarErro(const QString &mensagem);
    void garantirImpressora();

    ReportDocument doc_;
    int pagina_ = 1;
    int zoom_ = 100;
    QString ultimaBusca_;
    int buscaPagina_ = 0, buscaLinha_ = 0, buscaColuna_ = 0; // last match (1-based), 0 = none

    PreviewPageView *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QSpinBox *txtPagina_ = nullptr;
    QLabel *lblPaginas_ = nullptr;
    QSpinBox *txtZoom_ = nullptr;
    QLineEdit *txtProcurar_ = nullptr;
    QLabel *lblStatus_ = nullptr;
    QToolButton *btnEmail_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};
#pragma GCC visibility pop
