#!/usr/bin/python3
"""A small FTP server on 127.0.0.1 for the tests of the FTP transfers.

It serves the folder --root to one account, listens on a free port and prints
that port on the first line of its output; it ends when its standard input
is closed (the test ends it so, and a test that dies closes the pipe too).
Every login attempt adds a line to <root>/../logins.log.

  --user U --password P   the one account
  --busy                  every login is answered "450" (a passing refusal)
  --stall                 a file asked for (RETR) gets no answer: the server
                          stops answering, the connection stays open
  --drop                  a file asked for (RETR) closes the connection: the
                          server goes away
  --writable              the account may also store, rename and delete
  --cut                   a file asked for (RETR) sends half its bytes after
                          announcing its whole size, then closes
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    a = argparse.ArgumentParser()
    a.add_argument('--root', required=True)
    a.add_argument('--user', required=True)
    a.add_argument('--password', required=True)
    a.add_argument('--log', required=True)
    a.add_argument('--busy', action='store_true')
    a.add_argument('--stall', action='store_true')
    a.add_argument('--drop', action='store_true')
    a.add_argument('--writable', action='store_true')
    a.add_argument('--cut', action='store_true')
    args = a.parse_args()

    autorizador = DummyAuthorizer()
    autorizador.add_user(args.user, args.password, args.root, perm='elradfmw' if args.writable else 'elr')

    class Handler(FTPHandler):
        authorizer = autorizador
        passive_ports = None
        auth_failed_timeout = 0

        def ftp_PASS(self, line):
            with open(args.log, 'a', encoding='utf-8') as f:
                f.write('login\n')
            if args.busy:
                self.respond('450 Servidor ocupado.')
                return
            return super().ftp_PASS(line)

        def ftp_RETR(self, file):
            if args.stall:
                return
            if args.drop:
                self.close()
                return
            if args.cut:
                with open(file, 'rb') as f:
                    dados = f.read()
                self.respond('150 File status okay. About to open data connection (%d bytes).' % len(dados))
                if self.data_channel is not None:
                    self.data_channel.socket.sendall(dados[:len(dados) // 2])
                self.close()
                return
            return super().ftp_RETR(file)

    Handler.banner = 'FTP de teste'
    registro = logging.getLogger('pyftpdlib')
    registro.addHandler(logging.StreamHandler(sys.stderr))
    registro.setLevel(logging.WARNING)
    servidor = FTPServer(('127.0.0.1', 0), Handler)
    print(servidor.socket.getsockname()[1], flush=True)

    def fim():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=fim, daemon=True).start()
    servidor.serve_forever(handle_exit=False)


if __name__ == '__main__':
    main()
