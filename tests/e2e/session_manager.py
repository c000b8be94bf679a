"""A minimal X session manager (XSMP over ICE, through libSM and libICE with ctypes) for
the end-to-end tests: it lets clients register, and ends the session as a logout does,
asking every client to save its state with shutdown set and then telling it to die.

Connections are accepted from the local machine without ICE authentication. Nothing
runs in the background: pump() handles what has arrived."""

import ctypes
import select
import time

_ice = ctypes.CDLL("libICE.so.6")
_sm = ctypes.CDLL("libSM.so.6")

# From X11/SM/SM.h and SMlib.h.
SAVE_BOTH = 2
INTERACT_STYLE_NONE = 0
ICE_CONNECT_PENDING = 0
ICE_CONNECT_ACCEPTED = 1

_HostBasedAuth = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p)
_RegisterClient = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_char_p)
_Ignored = ctypes.CFUNCTYPE(None)  # callbacks whose arguments are not read
_SaveYourselfDone = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int)
_CloseConnection = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p)


class _SmPropValue(ctypes.Structure):
    _fields_ = [("length", ctypes.c_int), ("value", ctypes.c_void_p)]


class _SmProp(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("type", ctypes.c_char_p), ("num_vals", ctypes.c_int),
                ("vals", ctypes.POINTER(_SmPropValue))]


_SetProperties = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int,
                                  ctypes.POINTER(ctypes.POINTER(_SmProp)))


class _Callback(ctypes.Structure):
    _fields_ = [("callback", ctypes.c_void_p), ("manager_data", ctypes.c_void_p)]


class _SmsCallbacks(ctypes.Structure):
    _fields_ = [(name, _Callback) for name in (
        "register_client", "interact_request", "interact_done", "save_yourself_request",
        "save_yourself_phase2_request", "save_yourself_done", "close_connection",
        "set_properties", "delete_properties", "get_properties")]


_IoErrorHandler = ctypes.CFUNCTYPE(None, ctypes.c_void_p)
_ice.IceSetIOErrorHandler.argtypes = [_IoErrorHandler]
_ice.IceSetIOErrorHandler.restype = ctypes.c_void_p

_NewClient = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p,
                              ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(_SmsCallbacks),
                              ctypes.POINTER(ctypes.c_char_p))

_ice.IceListenForConnections.argtypes = [ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.POINTER(ctypes.c_void_p)),
                                         ctypes.c_int, ctypes.c_char_p]
_ice.IceSetHostBasedAuthProc.argtypes = [ctypes.c_void_p, _HostBasedAuth]
_ice.IceComposeNetworkIdList.argtypes = [ctypes.c_int, ctypes.POINTER(ctypes.c_void_p)]
_ice.IceComposeNetworkIdList.restype = ctypes.c_char_p
_ice.IceGetListenConnectionNumber.argtypes = [ctypes.c_void_p]
_ice.IceAcceptConnection.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
_ice.IceAcceptConnection.restype = ctypes.c_void_p
_ice.IceConnectionStatus.argtypes = [ctypes.c_void_p]
_ice.IceConnectionNumber.argtypes = [ctypes.c_void_p]
_ice.IceProcessMessages.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
_ice.IceCloseConnection.argtypes = [ctypes.c_void_p]
_sm.SmsInitialize.argtypes = [ctypes.c_char_p, ctypes.c_char_p, _NewClient, ctypes.c_void_p,
                              _HostBasedAuth, ctypes.c_int, ctypes.c_char_p]
_sm.SmsGenerateClientID.argtypes = [ctypes.c_void_p]
_sm.SmsGenerateClientID.restype = ctypes.c_void_p  # malloc'ed; handed to the reply as it is
_sm.SmsRegisterClientReply.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_sm.SmsSaveYourself.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]
_sm.SmsDie.argtypes = [ctypes.c_void_p]
_sm.SmFreeProperty.argtypes = [ctypes.c_void_p]


class SessionManager:
    """One per process (libSM keeps its server state globally)."""

    def __init__(self):
        self.clients = []        # the registered clients' connections
        self._handed_out = 0     # how many of them next_client() has returned
        self.saved = {}          # client -> the success flag of its SaveYourselfDone
        self.closed = []         # clients that closed their connection
        self.properties = {}     # client -> {property name: list of its values as bytes}
        self._ice_connections = []
        # ctypes callbacks must outlive every call from C.
        self._allow = _HostBasedAuth(lambda host: 1)
        self._callbacks = [
            _RegisterClient(self._register), _Ignored(lambda: None),
            _SaveYourselfDone(self._save_yourself_done), _CloseConnection(self._close_connection),
            _SetProperties(self._set_properties)]
        self._new_client = _NewClient(self._accept_client)
        # libICE's own handler exits the process when a connection breaks; a broken
        # connection is closed in pump() instead.
        self._io_error = _IoErrorHandler(lambda ice: None)
        _ice.IceSetIOErrorHandler(self._io_error)
        error = ctypes.create_string_buffer(256)
        if not _sm.SmsInitialize(b"sorvo-tests", b"1.0", self._new_client, None, self._allow,
                                 len(error), error):
            raise RuntimeError(f"SmsInitialize: {error.value.decode()}")
        count = ctypes.c_int()
        listeners = ctypes.POINTER(ctypes.c_void_p)()
        if not _ice.IceListenForConnections(ctypes.byref(count), ctypes.byref(listeners),
                                            len(error), error):
            raise RuntimeError(f"IceListenForConnections: {error.value.decode()}")
        self._listeners = [listeners[i] for i in range(count.value)]
        for listener in self._listeners:
            _ice.IceSetHostBasedAuthProc(listener, self._allow)
        # What a client finds in SESSION_MANAGER.
        self.address = _ice.IceComposeNetworkIdList(count.value, listeners).decode()

    def _accept_client(self, sms, _data, mask, callbacks, _failure):
        register, ignored, done, close, set_properties = self._callbacks
        table = callbacks.contents
        table.register_client.callback = ctypes.cast(register, ctypes.c_void_p)
        table.save_yourself_done.callback = ctypes.cast(done, ctypes.c_void_p)
        table.close_connection.callback = ctypes.cast(close, ctypes.c_void_p)
        table.set_properties.callback = ctypes.cast(set_properties, ctypes.c_void_p)
        for name in ("interact_request", "interact_done", "save_yourself_request",
                     "save_yourself_phase2_request", "delete_properties", "get_properties"):
            getattr(table, name).callback = ctypes.cast(ignored, ctypes.c_void_p)
        mask[0] = (1 << 10) - 1
        return 1

    def _register(self, sms, _data, _previous):
        _sm.SmsRegisterClientReply(sms, _sm.SmsGenerateClientID(sms))
        self.clients.append(sms)
        return 1

    def _save_yourself_done(self, sms, _data, success):
        self.saved[sms] = bool(success)

    def _set_properties(self, sms, _data, count, props):
        known = self.properties.setdefault(sms, {})
        for i in range(count):
            prop = props[i].contents
            known[prop.name.decode()] = [
                ctypes.string_at(prop.vals[k].value, prop.vals[k].length) for k in range(prop.num_vals)]
            _sm.SmFreeProperty(props[i])
        # libSM hands over the array itself too.
        ctypes.CDLL(None).free(ctypes.cast(props, ctypes.c_void_p))

    def _close_connection(self, sms, _data, _count, _reasons):
        self.closed.append(sms)

    def pump(self, seconds):
        """Accepts connections and handles messages for up to `seconds`."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            by_fd = {_ice.IceGetListenConnectionNumber(listener): ("listen", listener)
                     for listener in self._listeners}
            by_fd.update({_ice.IceConnectionNumber(ice): ("ice", ice) for ice in self._ice_connections})
            ready, _, _ = select.select(list(by_fd), [], [], min(left, 0.05))
            for fd in ready:
                kind, handle = by_fd[fd]
                if kind == "listen":
                    status = ctypes.c_int()
                    ice = _ice.IceAcceptConnection(handle, ctypes.byref(status))
                    if ice:
                        self._ice_connections.append(ice)
                elif _ice.IceProcessMessages(handle, None, None) != 0:
                    self._ice_connections.remove(handle)
                    _ice.IceCloseConnection(handle)

    def wait_until(self, condition, seconds, what):
        end = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > end:
                raise AssertionError(f"the session manager waited in vain for {what}")
            self.pump(0.05)

    def next_client(self, seconds=10):
        """The next client to register that no caller has been given yet."""
        self.wait_until(lambda: len(self.clients) > self._handed_out, seconds,
                        "a program to register")
        self._handed_out += 1
        return self.clients[self._handed_out - 1]

    def log_out(self, client, seconds=5):
        """Ends the session for one client as a logout does: SaveYourself with shutdown set,
        then, once the client is done, Die. Returns whether the client let the logout go on."""
        _sm.SmsSaveYourself(client, SAVE_BOTH, 1, INTERACT_STYLE_NONE, 0)
        self.wait_until(lambda: client in self.saved, seconds, "the client's SaveYourselfDone")
        _sm.SmsDie(client)
        self.pump(0.1)
        return self.saved[client]


_shared = None


def shared():
    """The process's session manager, made on first use (libSM serves one per process)."""
    global _shared
    if _shared is None:
        _shared = SessionManager()
    return _shared
